#include "editor/controls/PresetText.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Reading a preset file on the message thread. Whatever the dialog returned is
// outside input: a pipe named "x.xml" would keep the open (and the thread)
// waiting for a writer, a link to a device such as /dev/zero never ends, and a
// file of hundreds of megabytes holds up the thread for seconds and takes
// gigabytes to parse. So the path is looked at before it is opened, opened
// without waiting, looked at again through the open descriptor (the path may
// have changed in between), and read no further than one byte past the limit.
namespace draxlin::presets
{
namespace
{
class Descriptor
{
public:
    explicit Descriptor (int fileDescriptor) : fd (fileDescriptor) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close (fd);
    }
    Descriptor (const Descriptor&) = delete;
    Descriptor& operator= (const Descriptor&) = delete;

    const int fd;
};

bool vanished (int error)
{
    return error == ENOENT || error == ENOTDIR;
}

PresetFileRead checkKind (const struct stat& status)
{
    if (! S_ISREG (status.st_mode))
        return PresetFileRead::notAFile;

    if (status.st_size < 0 || static_cast<unsigned long long> (status.st_size) > maxPresetFileBytes)
        return PresetFileRead::tooLarge;

    return PresetFileRead::ok;
}
} // namespace

PresetFileRead readPresetFile (const juce::File& file, juce::MemoryBlock& bytes)
{
    const auto path = file.getFullPathName();

    struct stat status {};
    if (::stat (path.toRawUTF8(), &status) != 0)
        return vanished (errno) ? PresetFileRead::missing : PresetFileRead::unreadable;

    if (const auto kind = checkKind (status); kind != PresetFileRead::ok)
        return kind;

    const Descriptor in (::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (in.fd < 0)
        return vanished (errno) ? PresetFileRead::missing : PresetFileRead::unreadable;

    if (::fstat (in.fd, &status) != 0)
        return PresetFileRead::unreadable;

    if (const auto kind = checkKind (status); kind != PresetFileRead::ok)
        return kind;

    // The file may grow while it is read: one byte past the limit tells.
    juce::MemoryBlock read (maxPresetFileBytes + 1);
    size_t total = 0;

    while (total < read.getSize())
    {
        const auto count = ::read (in.fd, static_cast<char*> (read.getData()) + total, read.getSize() - total);

        if (count == 0)
            break;

        if (count < 0)
        {
            if (errno == EINTR)
                continue;
            return PresetFileRead::unreadable;
        }

        total += static_cast<size_t> (count);
    }

    if (total > maxPresetFileBytes)
        return PresetFileRead::tooLarge;

    read.setSize (total);
    bytes = std::move (read);
    return PresetFileRead::ok;
}
} // namespace draxlin::presets
