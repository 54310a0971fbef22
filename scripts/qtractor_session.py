#!/usr/bin/env python3
"""Reads a parameter of the plug-in from a Qtractor session file, as
scripts/check-in-qtractor needs it after a save.

Qtractor keeps a plug-in's LV2 state in the session's XML, in a <config>
element keyed "urn:qtractor:state#key", whose attributes it writes in any
order: its text is base64 of Qt's compressed form (a 4-byte length, then zlib
data). Inside, the library's LV2 wrapper keeps the plug-in's state as a
string in the library's own base-64 form ("SIZE.DIGITS"), and that state is
the library's binary form of an XML element (a 4-byte magic number, a 4-byte
length, the XML text, a NUL) holding one element per parameter.

    qtractor_session.py SESSION PARAMETER_ID     prints the parameter's value
"""
import base64
import re
import sys
import xml.etree.ElementTree as ET
import zlib

STATE_KEY = "urn:qtractor:state#key"
JUCE_BASE64 = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
JUCE_XML_MAGIC = 0x21324356


def state_blob(session_xml):
    """The text of the session's plug-in state element, whitespace removed."""
    root = ET.fromstring(session_xml)
    for config in root.iter("config"):
        if config.get("key") == STATE_KEY:
            return "".join((config.text or "").split())
    raise ValueError("the session holds no <config key=\"%s\"> element" % STATE_KEY)


def juce_base64_decode(encoded):
    """The bytes of the library's "SIZE.DIGITS" base-64 form."""
    size, digits = encoded.split(".", 1)
    value = sum(JUCE_BASE64.index(c) << (6 * i) for i, c in enumerate(digits))
    return value.to_bytes((6 * len(digits) + 7) // 8, "little")[: int(size)]


def plugin_state_xml(blob):
    """The plug-in's state XML inside a state element's text."""
    raw = zlib.decompress(base64.b64decode(blob)[4:]).decode()
    found = re.search(r'StateString> "([^"]*)"', raw)
    if found is None:
        raise ValueError("the plug-in state holds no StateString")
    state = juce_base64_decode(found.group(1))
    if int.from_bytes(state[:4], "little") != JUCE_XML_MAGIC:
        raise ValueError("the plug-in state is not the library's binary XML")
    length = int.from_bytes(state[4:8], "little")
    return state[8 : 8 + length].rstrip(b"\0").decode()


def saved_parameter(session_xml, parameter_id):
    """The value saved for the parameter `parameter_id`."""
    for element in ET.fromstring(plugin_state_xml(state_blob(session_xml))).iter():
        if element.get("id") == parameter_id:
            return element.get("value")
    raise ValueError("the plug-in state has no parameter %s" % parameter_id)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    with open(argv[1], encoding="utf-8") as session:
        print(saved_parameter(session.read(), argv[2]))


if __name__ == "__main__":
    main(sys.argv)
