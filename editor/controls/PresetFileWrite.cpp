#include "editor/controls/PresetFileWrite.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace draxlin::presets
{
int PresetFileCalls::createNew (const char* path)
{
    constexpr mode_t presetFileMode = 0644; // as the library's file streams create files, less the umask
    return ::open (path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, presetFileMode);
}

ssize_t PresetFileCalls::write (int fileDescriptor, const void* bytes, size_t size)
{
    return ::write (fileDescriptor, bytes, size);
}

int PresetFileCalls::flushToDisk (int fileDescriptor) { return ::fsync (fileDescriptor); }
int PresetFileCalls::close (int fileDescriptor) { return ::close (fileDescriptor); }
int PresetFileCalls::rename (const char* from, const char* to) { return std::rename (from, to); }
int PresetFileCalls::remove (const char* path) { return ::unlink (path); }

PresetFileCalls& systemPresetFileCalls()
{
    static PresetFileCalls calls;
    return calls;
}

namespace
{
constexpr mode_t folderMode = 0777;      // less the umask, as the library makes folders
constexpr int temporaryNameAttempts = 8; // names are random: a second clash is already unlikely

juce::String systemError (int error)
{
    return juce::String (std::strerror (error));
}

// The longest file name the folder's file system takes. The folder may not
// exist yet, so the nearest folder on the way to it that does is asked.
size_t longestNameIn (juce::File folder)
{
    for (;; folder = folder.getParentDirectory())
    {
        if (const auto limit = ::pathconf (folder.getFullPathName().toRawUTF8(), _PC_NAME_MAX); limit > 0)
            return static_cast<size_t> (limit);
        if (folder.isRoot())
            return NAME_MAX;
    }
}

// Whatever has the preset's name already: a file or a link may be replaced
// (rename replaces the link itself), a folder or a device or pipe may not.
std::optional<juce::String> refusalOfWhatIsThere (const juce::File& target)
{
    struct stat status {};
    if (::lstat (target.getFullPathName().toRawUTF8(), &status) != 0)
        return std::nullopt; // nothing there, or nothing reachable: the writing will tell

    if (S_ISDIR (status.st_mode))
        return juce::String ("a folder has this name");
    if (! S_ISREG (status.st_mode) && ! S_ISLNK (status.st_mode))
        return juce::String ("something that is not a file has this name");
    return std::nullopt;
}

// Hidden, short and unlike a preset's name: it never shows among the "*.xml"
// files of the preset dialogs, and it fits beside a target whose own name is
// as long as the file system allows.
juce::String temporaryPathIn (const juce::File& folder)
{
    return folder.getChildFile (".draxlin-preset-" + juce::String::toHexString (juce::Random().nextInt64()) + ".tmp")
        .getFullPathName();
}

// What one save made, taken away again unless the save went through.
class SaveAttempt
{
public:
    explicit SaveAttempt (PresetFileCalls& fileCalls) : calls (fileCalls) {}

    ~SaveAttempt()
    {
        if (fileDescriptor >= 0)
            calls.close (fileDescriptor);
        if (finished)
            return;
        if (temporaryPath.isNotEmpty())
            calls.remove (temporaryPath.toRawUTF8());
        for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder)
            ::rmdir (folder->getFullPathName().toRawUTF8());
    }

    SaveAttempt (const SaveAttempt&) = delete;
    SaveAttempt& operator= (const SaveAttempt&) = delete;

    // Makes the folders missing on the way to `folder`, outermost first.
    std::optional<juce::String> makeMissingFolders (const juce::File& folder)
    {
        std::vector<juce::File> missing;
        for (auto f = folder; ! f.exists() && ! f.isRoot(); f = f.getParentDirectory())
            missing.push_back (f);

        for (auto f = missing.rbegin(); f != missing.rend(); ++f)
        {
            if (::mkdir (f->getFullPathName().toRawUTF8(), folderMode) != 0)
                return "creating the folder " + f->getFullPathName() + ": " + systemError (errno);
            madeFolders.push_back (*f);
        }
        return std::nullopt;
    }

    std::optional<juce::String> createTemporaryFileIn (const juce::File& folder)
    {
        for (int attempt = 0; attempt < temporaryNameAttempts; ++attempt)
        {
            const auto path = temporaryPathIn (folder);
            fileDescriptor = calls.createNew (path.toRawUTF8());
            if (fileDescriptor >= 0)
            {
                temporaryPath = path;
                return std::nullopt;
            }
            if (errno != EEXIST)
                break;
        }
        return "creating a temporary file: " + systemError (errno);
    }

    // Every byte, or the reason why not. A short write is allowed and the rest
    // follows; on a full disk the next write then fails and says so.
    std::optional<juce::String> writeAll (const juce::MemoryBlock& bytes)
    {
        const auto* next = static_cast<const char*> (bytes.getData());
        auto left = bytes.getSize();
        while (left > 0)
        {
            const auto written = calls.write (fileDescriptor, next, left);
            if (written < 0 && errno == EINTR)
                continue;
            if (written < 0)
                return "writing: " + systemError (errno);
            if (written == 0 || static_cast<size_t> (written) > left)
                return juce::String ("writing: the disk took no more bytes");
            next += written;
            left -= static_cast<size_t> (written);
        }
        return std::nullopt;
    }

    std::optional<juce::String> flushAndClose()
    {
        if (calls.flushToDisk (fileDescriptor) != 0)
            return "flushing to disk: " + systemError (errno);

        // The descriptor is gone after close whatever it returns.
        const auto closed = calls.close (std::exchange (fileDescriptor, -1));
        if (closed != 0 && errno != EINTR)
            return "closing: " + systemError (errno);
        return std::nullopt;
    }

    std::optional<juce::String> renameOver (const juce::File& target)
    {
        // One attempt: a refusal (an immutable file, a folder that appeared
        // meanwhile) does not go away by waiting on the message thread.
        if (calls.rename (temporaryPath.toRawUTF8(), target.getFullPathName().toRawUTF8()) != 0)
            return "renaming into place: " + systemError (errno);
        finished = true;
        return std::nullopt;
    }

private:
    PresetFileCalls& calls;
    int fileDescriptor = -1;
    juce::String temporaryPath;          // set once this save has created it
    std::vector<juce::File> madeFolders; // outermost first
    bool finished = false;
};
} // namespace

PresetWrite writePresetFile (const juce::File& target, const juce::MemoryBlock& bytes, PresetFileCalls& calls)
{
    const auto folder = target.getParentDirectory();

    // Refusals come before anything is created.
    const auto nameBytes = std::strlen (target.getFileName().toRawUTF8());
    if (const auto longest = longestNameIn (folder); nameBytes > longest)
        return { false, "the name is " + juce::String (nameBytes) + " bytes long, more than the "
                            + juce::String (longest) + " its folder takes" };

    if (auto refusal = refusalOfWhatIsThere (target))
        return { false, *refusal };

    SaveAttempt attempt (calls);
    auto failure = attempt.makeMissingFolders (folder);
    if (! failure)
        failure = attempt.createTemporaryFileIn (folder);
    if (! failure)
        failure = attempt.writeAll (bytes);
    if (! failure)
        failure = attempt.flushAndClose();
    if (! failure)
        failure = attempt.renameOver (target);

    return failure ? PresetWrite { false, *failure } : PresetWrite { true, {} };
}
} // namespace draxlin::presets
