/*
 * Opens a register in stages: the path is looked at as plain bytes, then through a read-only
 * connection, and only then opened for writing, configured and migrated. A refusal from either
 * look returns before the writing connection exists. The migration reads the version again inside
 * its own transaction, because another process may have changed the file since the look. The
 * default path and the making of its folders are separate helpers: opening makes no folders, so a
 * caller has to do that first.
 */
#include "register/register_file.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

#include "register/sqlite_calls.h"

namespace rotekar::reg {

namespace {

// The length is given because the closing zero byte belongs to the 16; built from the literal
// alone, the view would stop before it at 15.
constexpr std::string_view SqliteMagic{"SQLite format 3\0", 16};

RegisterError Refused(const std::string& path, const std::string& why,
                      RegisterFault fault = RegisterFault::Other) {
    return RegisterError{"the register " + path + " is refused and left untouched: " + why, fault};
}

// What the file is, found without writing to it.
enum class FileKind { New, Ours };

// The refusal decides: a look without one lets the opening go on.
struct FileLook {
    FileKind kind = FileKind::New;
    std::optional<RegisterError> refusal;
};

// The first bytes, read as plain bytes: a file that is not SQLite never reaches SQLite,
// which would otherwise take it for an empty database when it is short.
FileLook LookAtBytes(const std::string& path, bool& empty) {
    // Set for a missing file and for one of 0 bytes. It tells OpenRegister to skip LookInside,
    // whose read-only connection could not open a missing file.
    empty = false;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // A missing parent folder gives ENOENT too; it then shows up as a failure of the writing
        // open. Other errors, such as no permission on a folder above, are refused here.
        if (errno == ENOENT) {
            empty = true;
            return {};
        }
        return {FileKind::New, Refused(path, std::strerror(errno))};
    }
    // stat follows links, so a link to a regular file passes. Folders and pipes stop here, before
    // the read below, which could wait forever on a pipe.
    if (!S_ISREG(status.st_mode))
        return {FileKind::New, Refused(path, "not a regular file", RegisterFault::NotARegister)};
    if (status.st_size == 0) {
        empty = true;
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    std::string head(SqliteMagic.size(), '\0');
    // The read fails when the file has fewer than 16 bytes, so a short file is refused as well as
    // one with other first bytes.
    if (!file.read(head.data(), static_cast<std::streamsize>(head.size())) || head != SqliteMagic)
        return {FileKind::New, Refused(path, "not a register (not an SQLite database)",
                                       RegisterFault::NotARegister)};
    return {};
}

// An SQLite file looked at through a read-only connection: ours (any version up to the
// latest), a blank database (no schema, no application id), or refused.
// A file without a write-ahead log beside it is looked at as immutable: SQLite then makes no
// -wal or -shm file beside it, which a read-only connection to a WAL file otherwise leaves.
// With a log there (another process has it open) the log is read as well.
std::string InspectionUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        // In a file: URI '?' starts the parameters, '#' the fragment and '%' an escape, so a path
        // holding them would name another file. '#' is 0x23, its halves 2 and 3 pick the digits,
        // and "a#1" becomes "a%231".
        if (c == '%' || c == '?' || c == '#') {
            constexpr char Hex[] = "0123456789ABCDEF";
            uri += '%';
            uri += Hex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += Hex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    struct stat status {};
    if (::stat((path + "-wal").c_str(), &status) != 0)
        uri += "?immutable=1";
    return uri;
}

FileLook LookInside(const std::string& path, int latest) {
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(InspectionUri(path).c_str(), &db,
                                       SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    // Closes the connection on every return, also after a failed open, which can leave a handle.
    // It is declared before the statements so that they are destroyed first: sqlite3_close refuses
    // while a statement is still unfinished.
    struct Closer {
        sqlite3* db;
        ~Closer() { sqlite3_close(db); }
    } closer{db};
    // The handle is null only when SQLite had no memory for it, and then there is none to ask for
    // a message.
    if (opened != SQLITE_OK)
        return {FileKind::New, Refused(path, std::string("cannot open it: ") +
                                                 (db ? sqlite3_errmsg(db) : "out of memory"))};
    sqlite3_busy_timeout(db, BusyTimeoutMs);

    Statement header;
    // Opening alone doesn't read the file; this query does, so damage shows up here. It fetches
    // all three figures in one row.
    if (auto error = header.Prepare(db, "SELECT (SELECT application_id FROM pragma_application_id),"
                                        " (SELECT user_version FROM pragma_user_version),"
                                        " (SELECT count(*) FROM sqlite_schema)"))
        return {FileKind::New, Refused(path, "damaged or not a database: " + error->message,
                                       RegisterFault::Damaged)};
    if (header.Step() != SQLITE_ROW)
        return {FileKind::New,
                Refused(path, std::string("damaged or not a database: ") + sqlite3_errmsg(db),
                        RegisterFault::Damaged)};
    const auto applicationId = header.Integer(0);
    const auto version = header.Integer(1);
    const auto objects = header.Integer(2);

    // All three must be 0. A file with tables but no application id goes on to the next check and
    // is refused as another program's.
    if (applicationId == 0 && version == 0 && objects == 0)
        return {}; // a blank database: version 0
    if (applicationId != RegisterApplicationId)
        return {FileKind::New, Refused(path,
                                       "an SQLite database of another program, not a register "
                                       "(application id " +
                                           std::to_string(applicationId) + ")",
                                       RegisterFault::NotARegister)};
    // The latest version itself and older ones pass; with latest 3, a file at 4 is refused.
    if (version > latest)
        return {FileKind::New,
                Refused(path,
                        "written by a newer version of the program (schema version " +
                            std::to_string(version) + "; this program knows up to " +
                            std::to_string(latest) + ")",
                        RegisterFault::Newer)};
    // At version 0 no step has been run yet, so no tables are expected.
    if (version >= 1) {
        Statement tables;
        if (auto error = tables.Prepare(
                db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = ?1"))
            return {FileKind::New,
                    Refused(path, "damaged: " + error->message, RegisterFault::Damaged)};
        for (const auto table : CoreTables) {
            // SQLite refuses to bind to a statement that has been stepped and not reset, so the
            // reset comes first; one statement then serves all the tables.
            tables.Reset();
            tables.Bind(1, table);
            if (tables.Step() != SQLITE_ROW)
                return {FileKind::New, Refused(path, std::string("damaged: ") + sqlite3_errmsg(db),
                                               RegisterFault::Damaged)};
            if (tables.Integer(0) != 1)
                return {FileKind::New,
                        Refused(path, "damaged: its table " + std::string(table) + " is missing",
                                RegisterFault::Damaged)};
        }
    }
    return {FileKind::Ours, std::nullopt};
}

// Has to run before Migrate: inside a transaction SQLite ignores a change of foreign_keys and
// can't switch to WAL. Foreign keys, synchronous and the timeout belong to the connection, so they
// are set at each opening.
std::optional<RegisterError> Configure(sqlite3* db) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    // Every commit reaches the disk before it returns: a power cut loses no reading the
    // program said it had written.
    for (const char* pragma : {"PRAGMA foreign_keys = ON", "PRAGMA synchronous = FULL"})
        if (auto error = Execute(db, pragma))
            return error;
    Statement journal;
    if (auto error = journal.Prepare(db, "PRAGMA journal_mode = WAL"))
        return error;
    if (journal.Step() != SQLITE_ROW)
        return SqliteError(db, "cannot switch the register to WAL");
    if (journal.Text(0) != "wal")
        return RegisterError{"the register stays in journal mode " + journal.Text(0) + ", not WAL"};
    return std::nullopt;
}

// The steps the register lacks, in one transaction with the new version and our
// application id: another process opening the same file at once waits and then finds the
// version it wrote.
std::optional<RegisterError> Migrate(sqlite3* db, std::span<const MigrationStep> steps,
                                     const std::string& path) {
    Transaction transaction(db);
    if (transaction.BeginError())
        return transaction.BeginError();
    Statement read;
    if (auto error = read.Prepare(db, "SELECT (SELECT application_id FROM pragma_application_id),"
                                      " (SELECT user_version FROM pragma_user_version)"))
        return error;
    if (read.Step() != SQLITE_ROW)
        return SqliteError(db, "cannot read the register's version");
    // Read inside the transaction and not taken over from LookInside, whose answer may be out of
    // date by now.
    const auto applicationId = read.Integer(0);
    const auto version = read.Integer(1);
    const int latest = LatestVersion(steps);
    if (version > latest)
        return Refused(path,
                       "written by a newer version of the program (schema version " +
                           std::to_string(version) + "; this program knows up to " +
                           std::to_string(latest) + ")",
                       RegisterFault::Newer);
    // Up to date already: nothing was written, so there is nothing to commit.
    if (version == latest && applicationId == RegisterApplicationId)
        return std::nullopt;
    // Steps run in the order of the span, so they must stand in rising version order. A file at
    // version 1 with steps 1, 2, 3 skips the first and runs 2 and 3.
    for (const auto& step : steps) {
        if (step.version <= version)
            continue;
        if (auto error = Execute(db, std::string(step.sql))) {
            error->message = "cannot bring the register to schema version " +
                             std::to_string(step.version) + ": " + error->message;
            return error;
        }
    }
    if (auto error =
            Execute(db, "PRAGMA user_version = " + std::to_string(latest) +
                            "; PRAGMA application_id = " + std::to_string(RegisterApplicationId)))
        return error;
    return transaction.Commit();
}

} // namespace

Register::~Register() {
    // Closing a null handle does nothing, so a moved-from Register goes quietly. Statements on the
    // connection must be gone before it, or the close is refused.
    sqlite3_close(db_);
}

Register& Register::operator=(Register&& other) noexcept {
    // Without this check, moving a Register onto itself would close the connection it goes on
    // holding.
    if (this != &other) {
        sqlite3_close(db_);
        db_ = other.db_;
        other.db_ = nullptr;
    }
    return *this;
}

Outcome<Register> OpenRegister(const std::string& path) {
    return OpenRegister(path, SchemaSteps);
}

Outcome<Register> OpenRegister(const std::string& path, std::span<const MigrationStep> steps) {
    bool empty = false;
    FileLook look = LookAtBytes(path, empty);
    if (look.refusal)
        return *look.refusal;
    if (!empty) {
        // The read-only connection is closed again when this returns, before the writing one is
        // opened.
        look = LookInside(path, LatestVersion(steps));
        if (look.refusal)
            return *look.refusal;
    }

    sqlite3* db = nullptr;
    const int opened =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Takes the handle before the result is checked, so each return below closes it, the failed
    // open included.
    Register reg(db);
    if (opened != SQLITE_OK)
        return RegisterError{"cannot open the register " + path + ": " +
                             (db ? sqlite3_errmsg(db) : "out of memory")};
    // The first step that can write to the file, as the WAL mode is stored in it; both looks have
    // to come before.
    if (auto error = Configure(db)) {
        error->message = "cannot open the register " + path + ": " + error->message;
        return *error;
    }
    if (auto error = Migrate(db, steps, path))
        return *error;
    return reg;
}

Outcome<int> SchemaVersion(Register& reg) {
    Statement read;
    if (auto error = read.Prepare(reg.Handle(), "PRAGMA user_version"))
        return *error;
    if (read.Step() != SQLITE_ROW)
        return SqliteError(reg.Handle(), "cannot read the register's version");
    return static_cast<int>(read.Integer(0));
}

std::optional<std::string> DefaultRegisterPath(const char* xdgDataHome, const char* home) {
    std::string base;
    // Only an absolute path counts. An empty value fails the same test, its first character being
    // the closing zero, and the home folder is tried next.
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/')
        base = xdgDataHome;
    else if (home != nullptr && home[0] != '\0')
        base = std::string(home) + "/.local/share";
    else
        return std::nullopt;
    // Drops trailing slashes, so "/data//" gives "/data/rotekar/register.sqlite". The size check
    // keeps a base of "/" from becoming empty.
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    return base + "/rotekar/register.sqlite";
}

std::optional<std::string> DefaultRegisterPath() {
    // getenv gives null for an unset variable, which the other form accepts for both.
    return DefaultRegisterPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::optional<RegisterError> MakeFolderFor(const std::string& path) {
    // Starts at 1 to pass over the root's slash. For "/a/b/c.sqlite" it makes "/a", then "/a/b";
    // the last name has no slash after it and is left alone, and a bare file name makes nothing.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        // A folder that is there already counts as made. New ones are open to their owner only. On
        // a failure the folders made so far stay.
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return RegisterError{"cannot make the folder " + folder + ": " + std::strerror(errno)};
    }
    return std::nullopt;
}

} // namespace rotekar::reg
