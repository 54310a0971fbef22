#include "processor/FolderFlush.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace draxlin
{
int flushFolderToDisk (const char* path)
{
    const int folder = ::open (path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return -1;

    const int flushed = ::fsync (folder);
    const int error = errno;
    ::close (folder); // read-only: closing it reports nothing about the names
    errno = error;
    return flushed;
}

bool isFolderFlushUnavailable (int error) noexcept
{
    // ENOTSUP is EOPNOTSUPP on Linux. EBADF: some systems flush only what was
    // opened for writing, which a folder never is.
    return error == EINVAL || error == ENOTSUP || error == EACCES || error == EBADF;
}
} // namespace draxlin
