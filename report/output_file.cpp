/*
 * Writes a file under a temporary identity in the target folder and renames it into place. Open
 * checks the name and leaves an open descriptor, the caller writes through it, and Commit finishes
 * the file or reports why it could not. A descriptor_ of 0 or more means a file is open, and a
 * non-empty temporaryName_ means there is a name to unlink; Remove relies on these two. The
 * temporary name is created, renamed and unlinked with an EndingSignalsHeld in scope, so that the
 * record kept for the signals matches the folder. An empty optional means success.
 */
#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "ending_signals.h"

namespace rotekar::report {

namespace {

// The text is copied at once, since a later strerror call may overwrite its buffer.
std::string Reason(int error) {
    return std::strerror(error);
}

// A name of the form ".rotekar-report-XXXXXXXX": short whatever the report's own name.
std::string TemporaryName(std::mt19937& random) {
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name = ".rotekar-report-";
    // sizeof counts the closing zero byte, so one less leaves the 36 characters, at indices 0 to
    // 35.
    for (int i = 0; i < 8; ++i)
        name += Letters[random() % (sizeof Letters - 1)];
    return name;
}

std::mt19937 Seeded() {
    // The process id is mixed in so that two processes handed the same device value still start
    // from different seeds.
    std::random_device device;
    return std::mt19937(device() ^ static_cast<unsigned>(::getpid()));
}

// These errors lead to a named file instead of a failure. A kernel that does not know O_TMPFILE
// sees a folder opened for writing and answers EISDIR.
bool UnnamedUnsupported(int error) {
    // The file system or the kernel has no unnamed files.
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT;
}

constexpr int Attempts = 100;

} // namespace

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
    const auto slash = path_.rfind('/');
    // "out/a.pdf" gives "out", "a.pdf" gives ".", and "/a.pdf" gives "/", where cutting at the
    // slash would leave an empty folder name.
    folder_ = slash == std::string::npos ? std::string(".")
              : slash == 0               ? std::string("/")
                                         : path_.substr(0, slash);
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

OutputFile::~OutputFile() {
    // This must come before the folder is closed, because unlinking goes through the folder's
    // descriptor. After a successful Commit there is nothing left for it to delete.
    Remove();
    if (folderDescriptor_ >= 0)
        ::close(folderDescriptor_);
}

std::optional<std::string> OutputFile::Open() {
    struct stat existing {};
    // lstat looks at the name itself, where stat would report on a link's target.
    if (::lstat(path_.c_str(), &existing) == 0) {
        if (S_ISLNK(existing.st_mode))
            return std::string("the name is a symbolic link, and a report is never written "
                               "through one");
        if (S_ISDIR(existing.st_mode))
            return std::string("the name is a folder");
        if (!S_ISREG(existing.st_mode))
            return std::string("the name is not a regular file (a device, a pipe or a socket)");
        // A file made read-only is kept from being replaced.
        if (::access(path_.c_str(), W_OK) != 0)
            return Reason(errno);
        keptMode_ = existing.st_mode & 07777;
    } else if (errno != ENOENT) {
        // ENOENT is the ordinary case of a new report and leaves keptMode_ empty; another error
        // means the name could not be checked.
        return Reason(errno);
    }
    // Later steps name files relative to this descriptor, so they stay in the same folder even if
    // its path is renamed meanwhile.
    folderDescriptor_ = ::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderDescriptor_ < 0)
        return Reason(errno);
    if (auto problem = CreateUnnamed())
        return problem;
    // CreateUnnamed returns no problem both when it made a file and when that is unsupported; the
    // descriptor tells the two apart.
    if (descriptor_ >= 0)
        return std::nullopt;
    return CreateNamed();
}

std::optional<std::string> OutputFile::CreateUnnamed() {
    // An unnamed file can be given a name only through /proc.
    if (::access("/proc/self/fd", X_OK) != 0)
        return std::nullopt;
    // O_EXCL is left out on purpose: with O_TMPFILE it would forbid giving the file a name later.
    descriptor_ = ::openat(folderDescriptor_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (descriptor_ >= 0) {
        unnamed_ = true;
        return std::nullopt;
    }
    if (UnnamedUnsupported(errno))
        return std::nullopt;
    return Reason(errno);
}

std::optional<std::string> OutputFile::CreateNamed() {
    std::mt19937 random = Seeded();
    // Private until it is complete when it replaces a file; else as any new file.
    const mode_t mode = keptMode_ ? 0600 : 0666;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const std::string name = TemporaryName(random);
        // Held from before the file exists until its name is recorded; a signal in between would
        // otherwise leave the file behind.
        const EndingSignalsHeld held;
        descriptor_ = ::openat(folderDescriptor_, name.c_str(),
                               O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (descriptor_ >= 0) {
            temporaryName_ = name;
            RemoveOnEndingSignal(folderDescriptor_, name);
            return std::nullopt;
        }
        // A name already taken is worth another try with a new one; other errors would only
        // repeat.
        if (errno != EEXIST)
            return Reason(errno);
    }
    return Reason(EEXIST);
}

std::optional<std::string> OutputFile::NameTheUnnamed() {
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor_);
    std::mt19937 random = Seeded();
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        const std::string name = TemporaryName(random);
        const EndingSignalsHeld held;
        // The /proc entry is a symbolic link to the open file, so it has to be followed. linkat
        // does not replace an existing name but fails with EEXIST, which leads to the next try.
        if (::linkat(AT_FDCWD, self.c_str(), folderDescriptor_, name.c_str(), AT_SYMLINK_FOLLOW) ==
            0) {
            temporaryName_ = name;
            RemoveOnEndingSignal(folderDescriptor_, name);
            return std::nullopt;
        }
        if (errno != EEXIST)
            return Reason(errno);
    }
    return Reason(EEXIST);
}

std::optional<std::string> OutputFile::Commit() {
    std::optional<std::string> problem;
    // Each step runs only if the ones before it succeeded. The permissions are set while the
    // descriptor is open and before the rename, so the report appears under its name with them in
    // place.
    if (keptMode_ && ::fchmod(descriptor_, *keptMode_) != 0)
        problem = Reason(errno);
    // The data must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file.
    if (!problem && ::fsync(descriptor_) != 0)
        problem = Reason(errno);
    if (!problem && unnamed_)
        problem = NameTheUnnamed();
    if (!problem) {
        const int closed = ::close(descriptor_);
        // Cleared even when close fails: Linux has released the number by then, and Remove must
        // not close it again.
        descriptor_ = -1;
        if (closed != 0)
            problem = Reason(errno);
    }
    if (!problem) {
        const EndingSignalsHeld held;
        if (::renameat(folderDescriptor_, temporaryName_.c_str(), folderDescriptor_,
                       name_.c_str()) == 0) {
            // The temporary name no longer exists, so it is forgotten here and Remove will not try
            // to unlink it.
            temporaryName_.clear();
            KeepOnEndingSignal();
        } else {
            problem = Reason(errno);
        }
    }
    if (problem) {
        Remove();
        return problem;
    }
    // The rename itself on disk too.
    const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // folderDescriptor_ cannot be used here, as fsync refuses an O_PATH descriptor. The report
    // already stands under its name, so a failure at this point is not reported.
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return std::nullopt;
}

// May be called repeatedly: both fields are reset once handled, so Commit and the destructor can
// each call it.
void OutputFile::Remove() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
        descriptor_ = -1;
    }
    const EndingSignalsHeld held;
    if (!temporaryName_.empty()) {
        ::unlinkat(folderDescriptor_, temporaryName_.c_str(), 0);
        temporaryName_.clear();
    }
    KeepOnEndingSignal();
}

} // namespace rotekar::report
