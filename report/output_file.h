// The report's file, written so that nothing but a complete report ever stands under its
// name and nothing is written anywhere else: not through a symbolic link planted under the
// name (in a shared folder, by another user), not into a device, a pipe or a folder.
//
// The name is checked without following a link (an existing name must be a regular file);
// the report goes into a new file beside the name, created exclusively and never through a
// link, and is renamed over the name once it is complete and on disk. A rename replaces the
// name itself, so a link planted after the check is replaced, not followed. Where the file
// system allows, the new file has no name at all until it is complete (O_TMPFILE), so that
// nothing is left behind even when the program is killed; a named one is removed on any
// failure and on the signals that end the program (interrupt, hang-up, quit, terminate, the
// file size limit).
#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace rotekar::report {

class OutputFile {
  public:
    explicit OutputFile(std::string path);
    ~OutputFile(); // removes an uncommitted file
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Checks the name and creates the new file; the problem when either fails.
    std::optional<std::string> Open();
    // To write the report to, once open.
    int Descriptor() const { return descriptor_; }
    // Puts the written file on disk and under the name; the problem when that fails (the
    // new file is then removed and the name left as it was).
    std::optional<std::string> Commit();

  private:
    std::optional<std::string> CreateUnnamed();
    std::optional<std::string> CreateNamed();
    std::optional<std::string> NameTheUnnamed();
    void Remove();

    std::string path_;
    std::string folder_;
    std::string name_; // the last component of the path
    int folderDescriptor_ = -1;
    int descriptor_ = -1;
    std::optional<mode_t> keptMode_; // the replaced file's permissions
    bool unnamed_ = false;
    std::string temporaryName_; // while the new file has a name of its own
};

} // namespace rotekar::report
