#pragma once

// Making a folder's names last: a new or renamed entry lives in its folder,
// and until the folder itself is flushed to the disk, a power cut can take
// the name away even though the file's own bytes were flushed.
namespace draxlin
{
// Opens the folder and fsyncs it. As a POSIX call: 0, or -1 with the errno of
// the open or the fsync, whichever failed.
int flushFolderToDisk (const char* path);

// Whether an error of flushFolderToDisk says only that this folder cannot be
// flushed at all: a file system that does not flush folders (EINVAL, ENOTSUP,
// EBADF), or a folder one may write in but not open (EACCES). Nothing can be done
// about those; any other error leaves the names' lasting in doubt.
bool isFolderFlushUnavailable (int error) noexcept;
} // namespace draxlin
