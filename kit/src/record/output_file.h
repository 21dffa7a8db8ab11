// A file that appears under its name only when it is complete: written
// under a temporary name in the same folder, renamed by commit(), removed
// if dropped before that. A file it replaces keeps its mode and, where the
// process may set it, its owner. Where the folder will not let a file be
// renamed over the one there (its sticky bit, no write access), the
// temporary file is kept in the system's temporary folder and commit()
// writes it into the old file, as the shell's > would. Only plain files
// are written: a pipe, a device or a socket of that name is refused, and
// one put there while the file is written is left in place at commit().
#pragma once

#include <cstdio>
#include <set>
#include <string>

#include "record/sink.h"

namespace bgi {

// The folders whose leftovers of killed recordings one run has removed
// already: its numbered files, one a pause, look in each folder once.
using SweptFolders = std::set<std::string>;

class OutputFile {
public:
    // Throws std::runtime_error saying why the folder cannot take the file.
    // The leftovers of killed recordings in the folder of its temporary file
    // are removed first, unless swept holds that folder (it is added then).
    explicit OutputFile(std::string path, SweptFolders* swept = nullptr);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Appends to the temporary file; throws on a write error.
    Sink sink();
    // Flushes, closes and renames into place; throws on failure.
    void commit();
    // Closes and removes the temporary file.
    void discard() noexcept;
    // Lets go of the file and its name without writing, closing or removing
    // anything: the child of a fork leaves them to its parent.
    void forget() noexcept;

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string temp_;
    std::FILE* file_ = nullptr;
    bool in_place_ = false; // commit() writes into path_ instead of renaming
};

// Creates a new file in the current folder named bgi-DATE-TIME plus ending
// (with -2, -3 ... when taken), never overwriting; returns its path.
std::string new_picture_name(const std::string& ending);

} // namespace bgi
