#!/usr/bin/env python3
"""The Qtractor check's reading of a saved session (scripts/qtractor_session.py):
the plug-in's saved parameters are found whatever order Qtractor writes the
state element's attributes in. The sessions here are built the way Qtractor
and the plug-in write them, so no Qtractor is needed.

Usage: qtractor_session_test.py <path to scripts/>
"""
import base64
import sys
import unittest
import zlib

sys.dont_write_bytecode = True  # nothing left behind in the source tree
sys.path.insert(0, sys.argv.pop(1) if len(sys.argv) > 1 else "scripts")
import qtractor_session  # noqa: E402

PLUGIN_STATE = ('<?xml version="1.0" encoding="UTF-8"?> <PARAMETERS><PARAM id="maxFreq" value="20000.0"/>'
                '<PARAM id="minFreq" value="40.0"/></PARAMETERS>')


def juce_base64_encode(data):
    """The library's "SIZE.DIGITS" form: six bits a digit, lowest first."""
    value = int.from_bytes(data, "little")
    digits = "".join(qtractor_session.JUCE_BASE64[(value >> (6 * i)) & 63] for i in range((len(data) * 8 + 5) // 6))
    return "%d.%s" % (len(data), digits)


def state_element_text(plugin_xml):
    """What Qtractor writes inside the state element for a plug-in whose state is `plugin_xml`."""
    xml = plugin_xml.encode()
    binary = (qtractor_session.JUCE_XML_MAGIC.to_bytes(4, "little") + len(xml).to_bytes(4, "little") + xml + b"\0")
    raw = ('<urn:qtractor:state>\n\ta pset:Preset ;\n\tlv2:appliesTo <https://plugins.draxlin.example/draxlin> ;\n'
           '\tstate:state [\n\t\t<https://plugins.draxlin.example/draxlin:StateString> "%s"\n\t] .\n'
           % juce_base64_encode(binary)).encode()
    packed = base64.b64encode(len(raw).to_bytes(4, "big") + zlib.compress(raw)).decode()
    # Qtractor wraps the text over lines.
    return "\n".join(packed[i : i + 76] for i in range(0, len(packed), 76))


def session(config_attributes, plugin_xml=PLUGIN_STATE):
    return """<!DOCTYPE qtractorSession>
<session name="draxlin" version="Qtractor 0.9.31">
 <tracks>
  <track name="Track 1" type="audio">
   <plugins>
    <plugin type="LV2">
     <filename>https://plugins.draxlin.example/draxlin</filename>
     <configs>
      <config key="urn:other#key" type="int">7</config>
      <config %s>
%s
      </config>
     </configs>
    </plugin>
   </plugins>
  </track>
 </tracks>
</session>
""" % (config_attributes, state_element_text(plugin_xml))


class SavedParameter(unittest.TestCase):
    def test_reads_the_state_whatever_order_the_attributes_are_in(self):
        orders = {
            "key first": 'key="urn:qtractor:state#key" type="urn:qtractor:state#type"',
            "type first": 'type="urn:qtractor:state#type" key="urn:qtractor:state#key"',
            "key alone": 'key="urn:qtractor:state#key"',
        }
        for what, attributes in orders.items():
            with self.subTest(what):
                text = session(attributes)
                self.assertEqual(qtractor_session.saved_parameter(text, "minFreq"), "40.0")
                self.assertEqual(qtractor_session.saved_parameter(text, "maxFreq"), "20000.0")

    def test_a_parameter_whose_attributes_come_value_first(self):
        text = session('type="x" key="urn:qtractor:state#key"', '<DRAXLIN><PARAM value="55" id="minFreq"/></DRAXLIN>')
        self.assertEqual(qtractor_session.saved_parameter(text, "minFreq"), "55")

    def test_says_what_is_missing(self):
        with self.assertRaisesRegex(ValueError, "no <config"):
            qtractor_session.saved_parameter(session('key="urn:qtractor:other#key"'), "minFreq")
        with self.assertRaisesRegex(ValueError, "no parameter maxDb"):
            qtractor_session.saved_parameter(session('key="urn:qtractor:state#key"'), "maxDb")


if __name__ == "__main__":
    unittest.main()
