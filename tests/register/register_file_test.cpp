// Opening a register: where the file lives by default, a new or blank file brought to the
// schema, a step added later run once on an older register, and every file that is not a
// register of this version refused with a message that says why, left byte for byte as it
// was, with no file added beside it.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

#include "register/jobs.h"
#include "register/machines.h"
#include "register/register_file.h"
#include "register/schema.h"
#include "scratch_folder.h"

namespace rotekar::reg {
namespace {

using test::Bytes;
using test::ErrorOf;
using test::Opened;
using test::ScratchFolder;
using test::Value;
using test::WriteBytes;

struct PathCase {
    const char* xdgDataHome;
    const char* home;
    std::optional<std::string> path;
};

TEST(RegisterPath, FollowsTheBaseDirectoryRules) {
    const std::vector<PathCase> cases{
        {"/data", "/home/u", "/data/rotekar/register.sqlite"},
        {"/data/", "/home/u", "/data/rotekar/register.sqlite"},
        {nullptr, "/home/u", "/home/u/.local/share/rotekar/register.sqlite"},
        {"", "/home/u", "/home/u/.local/share/rotekar/register.sqlite"},
        // A relative XDG_DATA_HOME is not used.
        {"data", "/home/u", "/home/u/.local/share/rotekar/register.sqlite"},
        {nullptr, nullptr, std::nullopt},
        {"", "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefaultRegisterPath(c.xdgDataHome, c.home), c.path)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " " << (c.home ? c.home : "");
}

TEST(RegisterPath, ItsFolderIsMade) {
    ScratchFolder folder;
    const std::string path = folder.File("share/rotekar/register.sqlite");
    ASSERT_FALSE(MakeFolderFor(path).has_value());
    Register reg = Opened(path);
    EXPECT_EQ(Value(SchemaVersion(reg)), LatestVersion(SchemaSteps));
}

// A file made with SQLite directly, outside the register's code.
void MakeSqliteFile(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::string PragmaText(const std::string& path, const std::string& pragma) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(db, pragma.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return text;
}

struct BlankCase {
    const char* name;
    std::string sql; // empty: a file of no bytes
};

TEST(RegisterOpening, BringsABlankFileToTheSchema) {
    const std::vector<BlankCase> cases{
        {"no file", ""},
        {"a file of no bytes", ""},
        // Version 0 with pages written: a table made and dropped again.
        {"a blank SQLite database", "CREATE TABLE t (x); DROP TABLE t;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string path = folder.File("register.sqlite");
        if (std::string(c.name) == "a file of no bytes")
            WriteBytes(path, "");
        else if (!c.sql.empty())
            MakeSqliteFile(path, c.sql);
        {
            Register reg = Opened(path);
            EXPECT_EQ(Value(SchemaVersion(reg)), 1);
            EXPECT_TRUE(Value(ListMachines(reg)).empty());
        }
        EXPECT_EQ(PragmaText(path, "PRAGMA application_id"), std::to_string(RegisterApplicationId));
        EXPECT_EQ(PragmaText(path, "PRAGMA journal_mode"), "wal");
    }
}

TEST(RegisterOpening, TurnsOnForeignKeysAndAWaitForOtherWriters) {
    ScratchFolder folder;
    Register reg = Opened(folder.File("register.sqlite"));
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(reg.Handle(), "PRAGMA foreign_keys", -1, &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 1);
    sqlite3_finalize(statement);
    // A job of a machine the register lacks breaks the foreign key.
    EXPECT_NE(ErrorOf(AddJob(reg, JobRecord{0, 42, "", "", "", JobState::Open})), "");
    EXPECT_EQ(sqlite3_busy_timeout(reg.Handle(), BusyTimeoutMs), SQLITE_OK);
}

// Each row brings the register one version further, from 1 on: a row numbered wrong would
// skip a step on some registers or run one twice.
TEST(RegisterSchema, StepsCountTheVersionsFromOne) {
    for (std::size_t i = 0; i < SchemaSteps.size(); ++i)
        EXPECT_EQ(SchemaSteps[i].version, static_cast<int>(i + 1));
    EXPECT_EQ(LatestVersion(SchemaSteps), static_cast<int>(SchemaSteps.size()));
}

// A step of a later version, which only the tests know.
constexpr std::string_view TestStep = "ALTER TABLE machines ADD COLUMN photo TEXT;";

TEST(RegisterOpening, RunsALaterStepOnceOnAnOlderRegister) {
    ScratchFolder folder;
    const std::string path = folder.File("register.sqlite");
    {
        Register reg = Opened(path);
        MachineRecord machine;
        machine.name = "Дымосос";
        Value(AddMachine(reg, machine));
    }
    const std::array<MigrationStep, 2> steps{SchemaSteps[0], MigrationStep{2, TestStep}};
    for (int opening = 0; opening < 2; ++opening) {
        auto opened = OpenRegister(path, steps);
        ASSERT_TRUE(std::holds_alternative<Register>(opened)) << ErrorOf(opened);
        Register& reg = std::get<Register>(opened);
        EXPECT_EQ(Value(SchemaVersion(reg)), 2);
        ASSERT_EQ(Value(ListMachines(reg)).size(), 1u);
        EXPECT_EQ(sqlite3_exec(reg.Handle(), "UPDATE machines SET photo = 'x'", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
    }
    // This program's own steps now find a register of a newer version.
    const std::string before = Bytes(path);
    EXPECT_NE(ErrorOf(OpenRegister(path)).find("newer version"), std::string::npos);
    EXPECT_EQ(Bytes(path), before);
}

// A register made by this program, then changed from outside.
void MakeRegister(const std::string& path) {
    Register reg = Opened(path);
    MachineRecord machine;
    machine.name = "Вентилятор";
    Value(AddMachine(reg, machine));
}

TEST(RegisterOpening, AStepThatFailsLeavesTheRegisterAtItsVersion) {
    ScratchFolder folder;
    const std::string path = folder.File("register.sqlite");
    MakeRegister(path);
    // The second half of this step fails: the first half goes with it.
    const std::array<MigrationStep, 2> steps{
        SchemaSteps[0],
        MigrationStep{2, "ALTER TABLE machines ADD COLUMN photo TEXT; CREATE TABLE jobs (x);"}};
    EXPECT_NE(ErrorOf(OpenRegister(path, steps))
                  .find("cannot bring the register to schema "
                        "version 2: table jobs already exists"),
              std::string::npos)
        << ErrorOf(OpenRegister(path, steps));
    Register reg = Opened(path);
    EXPECT_EQ(Value(SchemaVersion(reg)), 1);
    EXPECT_EQ(Value(ListMachines(reg)).size(), 1u);
    EXPECT_NE(sqlite3_exec(reg.Handle(), "SELECT photo FROM machines", nullptr, nullptr, nullptr),
              SQLITE_OK);
}

struct RefusedCase {
    const char* name;
    void (*make)(const std::string& path);
    const char* said;    // in the message
    RegisterFault fault; // what a front end words
};

const std::vector<RefusedCase> RefusedCases{
    {"a text file", [](const std::string& p) { WriteBytes(p, "machine;place\nДН-17;3\n"); },
     "not an SQLite database", RegisterFault::NotARegister},
    {"a few bytes", [](const std::string& p) { WriteBytes(p, "SQLite"); }, "not an SQLite database",
     RegisterFault::NotARegister},
    {"another program's database",
     [](const std::string& p) { MakeSqliteFile(p, "CREATE TABLE notes (text TEXT);"); },
     "another program", RegisterFault::NotARegister},
    {"another program's id on a blank database",
     [](const std::string& p) {
         MakeSqliteFile(p, "PRAGMA application_id = 1234; CREATE TABLE t (x); DROP TABLE t;");
     },
     "application id 1234", RegisterFault::NotARegister},
    {"a register of a newer version",
     [](const std::string& p) {
         MakeRegister(p);
         MakeSqliteFile(p, "PRAGMA user_version = 7;");
     },
     "schema version 7; this program knows up to 1", RegisterFault::Newer},
    {"our id without our tables",
     [](const std::string& p) {
         MakeSqliteFile(p, "PRAGMA application_id = " + std::to_string(RegisterApplicationId) +
                               "; PRAGMA user_version = 1; CREATE TABLE machines (id);");
     },
     "table jobs is missing", RegisterFault::Damaged},
    {"a register with its schema overwritten",
     [](const std::string& p) {
         MakeRegister(p);
         std::string bytes = Bytes(p);
         // Page 1 past the file header: the schema's b-tree page.
         for (std::size_t i = 100; i < 4096 && i < bytes.size(); ++i)
             bytes[i] = '\xA5';
         WriteBytes(p, bytes);
     },
     "damaged", RegisterFault::Damaged},
    {"a register cut short inside its first page",
     [](const std::string& p) {
         MakeRegister(p);
         WriteBytes(p, Bytes(p).substr(0, 200));
     },
     "damaged", RegisterFault::Damaged},
};

TEST(RegisterOpening, RefusesWhatIsNotARegisterAndLeavesItUntouched) {
    for (const auto& c : RefusedCases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        const std::string path = folder.File("register.sqlite");
        c.make(path);
        const std::string before = Bytes(path);
        const auto names = folder.Names();
        const auto opened = OpenRegister(path);
        const std::string message = ErrorOf(opened);
        EXPECT_NE(message.find("refused and left untouched"), std::string::npos) << message;
        EXPECT_NE(message.find(c.said), std::string::npos) << message;
        EXPECT_NE(message.find(path), std::string::npos) << message;
        const auto* error = std::get_if<RegisterError>(&opened);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->fault, c.fault);
        EXPECT_EQ(Bytes(path), before);
        EXPECT_EQ(folder.Names(), names);
    }
}

TEST(RegisterOpening, RefusesAFolder) {
    ScratchFolder folder;
    EXPECT_NE(ErrorOf(OpenRegister(folder.File(""))).find("not a regular file"), std::string::npos);
}

} // namespace
} // namespace rotekar::reg
