#pragma once
// Creates a database from a schema description, or brings an existing one up to it:
// missing tables, columns and indexes are added, nothing is ever dropped or changed,
// and the version reached is recorded in table SchemaVersion. Running it again on an
// up-to-date database changes nothing. All of it runs in one transaction.

#include "database/schema/Schema.h"
#include "platform/db/drivers/Driver.h"

#include <span>

namespace orvia::schema {

// Bumped whenever a table set's description changes, and when a module
// declares rows that existing account sets are to get.
constexpr int AccountSetSchemaVersion = 153;
// From this version on, money and decimals on SQLite hold exactly the value they
// stand for (the nearest double of a decimal of their places): values left off by
// sums in floating point before it (0.9999999999999999 for 1) are rounded once.
constexpr int ExactAmountsSchemaVersion = 28;
// Sets made before approval of a kind could be suspended while its set-up
// changes knew no such state: their started approvals are in force.
constexpr int ApprovalInForceSchemaVersion = 47;
// Fund types kept before they formed a tree become roots of it.
constexpr int FundTypeTreeSchemaVersion = 59;
// The lines of manual report data are found by their bill alone: the index over
// bill, row and column that older sets have goes.
constexpr int ReportFigureIndexSchemaVersion = 60;
// Sets made before the data dictionary was written from the description get it
// (with every rise of the version, the captions of new columns come too).
constexpr int DataDictionarySchemaVersion = 61;
// The links of lent goods name their lend-out and lend-return by kind as well as
// number: the links older sets keep get the kinds of the bills their numbers name.
constexpr int LendLinkKindsSchemaVersion = 62;
// The components of bills of materials keep their quantity per unit as RationNum (a step below).
constexpr int BomRationsSchemaVersion = 64;
// The equipment ledger's registrations, lines and units and the service records are
// keyed by a row identity, each unit naming its line by registration and row mark.
constexpr int EquipmentRowKeysSchemaVersion = 64;
// Vouchers are numbered in their month (VoucherYM) under a unique index, credit
// rows and subjects carry -1 where they carried 2, subject codes are unique
// whatever their case and one voucher type at most is posting's: the rows an
// older set keeps are brought under these before the indexes are made, a later
// duplicate renumbered or re-coded where the user sees it.
constexpr int VoucherMonthsSchemaVersion = 64;
// The asset codes are keyed by a row identity, their names, mnemonic codes and
// number prefixes unique: an older set's codes are kept, a later duplicate renamed
// where the user sees it (steps below).
constexpr int AssetCodeKeysSchemaVersion = 64;
// Every contract has a number of its own, unique over every kind.
constexpr int ContractNumbersSchemaVersion = 64;
// The demo's get-data functions "借方发生额" and "贷方发生额" read one side of the vouchers each,
// through procedures of their own, where an older demo has them read debit less credit.
constexpr int LedgerSideFunctionsSchemaVersion = 65;
// The report windows (budget registration, set-up, work area and desk; the dynamic reports' desk and the
// function forms) stand in the custom reports' menu: an older set's entries of them among the external
// units go (the declared rows add the new ones).
constexpr int ReportMenuEntriesSchemaVersion = 65;
// One row per company and month of TCC004 (the rows several areas wrote for one month made one).
constexpr int ClosedMonthRowsSchemaVersion = 65;
// A customer's business events numbered once each (TBD006's unique number per customer).
constexpr int EventNumbersSchemaVersion = 65;
// The expense claims take the code TCA004 from the sales-invoice stand-in (now TST004), and a
// claim's number is unique.
constexpr int ExpenseClaimsSchemaVersion = 65;
// The files of bills and of objects are kept as their own bytes, no longer base64 texts.
constexpr int FileBytesSchemaVersion = 65;
// Statement templates: one open template per report object, each name once (TemplateChainUpgrade.h).
constexpr int StatementTemplatesSchemaVersion = 66;
// Expense budgets, their lines, adjustments and kind links are unique by their keys.
constexpr int ExpenseBudgetKeysSchemaVersion = 66;
// A bill is posted once and gathered into one out-account bill (PostingUpgrade.h).
constexpr int SinglePostingSchemaVersion = 66;
// The payment terms' rates are exact decimals (TCB010.CashPointRate), and a unit keeps one
// default term (the unique index over its defaults): an older set's later defaults lose the mark.
constexpr int PaymentTermsSchemaVersion = 66;
// The contract classes (TBF004) are keyed by a row identity beside their number.
constexpr int ContractClassRowsSchemaVersion = 66;
// The company accounts, their types and the fund receipt and payment types are keyed by a row
// identity; account names and codes, type names and codes, bank account numbers, an account's
// number within its owner, a keeper of an account and the one total account are unique: an older
// set's rows are kept, a later duplicate renamed or renumbered where the user sees it (steps below).
constexpr int FundAccountKeysSchemaVersion = 66;
// The expense bill types' codes are unique where given.
constexpr int BillTypeCodesSchemaVersion = 66;
// A contract's goods and material lines are numbered once over both (TBC048's unique line
// number), and the editions keep values of any length (TAS098.FieldValue).
constexpr int ContractLineMarksSchemaVersion = 68;
// The help rows are unique by window, class and name, the dictionary by number, a notice's read
// mark and an operator's guide mark once each: an older set's later duplicates go (a dictionary
// entry of another text keeps its row under a number of its own).
constexpr int HelpKeysSchemaVersion = 69;
// The expense settings' codes are unique where given (the subjects' mnemonic codes, the shared subjects'
// names and codes): an older set's later duplicate gets one of its own where the user sees it; a subject
// names an expense class once.
constexpr int ExpenseSettingKeysSchemaVersion = 73;
// The exchange rates name the book currency they are quoted in and hold one rate per
// currency pair and day: an older set's rates get the base currency, their day without
// its time, and the last entered rate of a day.
constexpr int ExchangeRateDaysSchemaVersion = 80;
// TAD041 links the sales-delivery lines to the equipment lines registered from them; an older
// set's TAD041, an asset-class tree no form wrote (the asset types are TAC042's), is made again.
constexpr int EquipmentSalesLinksSchemaVersion = 96;
// A transfer's in-leg moves on the day its in-depot confirmed it: an older set's movement
// lines of in-legs, written without a day, get it.
constexpr int TransferArrivalDaysSchemaVersion = 113;
// The bill types' control marks (TAC007.ContlMark) hold 1 "不受控", 2 "标准控制" and 3 "自动计算"
// where they held a yes/no flag: the flag's guard goes, and a travel link an older set held to the
// standards (0, as the claims read it) is marked 2; the other values stay.
constexpr int BillControlMarksSchemaVersion = 121;
// The chart of accounts offers its prepared first-level subjects ("设置预置数据"): an older
// set, seeded before the scheme was shipped, gets the scheme's row too.
constexpr int ChartPresetSchemaVersion = 134;
constexpr int SystemSchemaVersion = 3;

struct InstallReport {
    int previousVersion = 0; // 0: the database had no recorded version
    int version = 0;
    QStringList createdTables;
    QStringList addedColumns; // "Table.Column"
    bool changedAnything() const { return !createdTables.isEmpty() || !addedColumns.isEmpty() || previousVersion != version; }
};

// A step that brings the stored rows of a database installed by an older program up
// to `version`: run once, inside the install, when the recorded version is below it.
struct UpgradeStep {
    int version;
    void (*run)(db::Connection& connection, const Schema& schema);
    // When the step runs: before missing tables and columns are added (a step that makes
    // again tables whose key or identity changed, which the installer cannot alter in
    // place), once they are added and before the indexes are made (a step that makes the
    // stored rows fit a new unique index), or at the end of the install.
    enum class When { BeforeTables, BeforeIndexes, AfterInstall };
    When when = When::AfterInstall;
};
// The account set's steps, in order of their versions.
std::span<const UpgradeStep> accountSetUpgrades();
// SQLite: every money and decimal value rounded to its places (a step above).
void normalizeStoredAmounts(db::Connection& connection, const Schema& schema);
// Every kind whose approval is started is in force (a step above).
void putStartedApprovalsInForce(db::Connection& connection, const Schema& schema);
// The components of the bills of materials keep their quantity per unit as RationNum, numbered
// lines and marks: an older set's Quantity is carried over and its lines numbered within each bill.
void moveBomQuantitiesToRations(db::Connection& connection, const Schema& schema);

// TAF310.AttachText and TAF309.FileText: the base64 texts older programs kept
// become the files' bytes. A step for the version at which the bill and object
// files are stored as bytes (FileContents on the client, fileContentsParam in
// the procedures).
void decodeBase64FileContents(db::Connection& connection, const Schema& schema);

// The expense budgets, their lines and adjustments fit their unique keys (a step for the
// version that makes them unique, run before the indexes).
void fitExpenseBudgetsToTheirKeys(db::Connection& connection, const Schema& schema);

InstallReport installSchema(db::Connection& connection, const Schema& schema, int version,
                            std::span<const UpgradeStep> upgrades = {});
// An account set's tables and, when it has operators (it was seeded) and its
// version rises, the declared rows and data dictionary rows it lacks
// (DeclaredRows.h, DataDictionary.h), in one transaction;
// the rows of an older install brought up to the version (accountSetUpgrades).
InstallReport installAccountSet(db::Connection& c);
inline InstallReport installSystemDatabase(db::Connection& c) { return installSchema(c, Schema::system(), SystemSchemaVersion); }

// Opens the database of an account set (the SQLite file is created when absent; a
// PostgreSQL database must exist), brings its tables up to the description and
// attaches the schema's catalogue, so that result columns carry the schema's names.
std::unique_ptr<db::Connection> openAccountSet(const db::ConnectionSettings& settings);
std::unique_ptr<db::Connection> openSystemDatabase(const db::ConnectionSettings& settings);

// The version recorded in the database, 0 when none is.
int installedVersion(db::Connection& connection);

// A new PostgreSQL database for an account set, created through an administrator
// connection. The name must be a plain identifier (letters, digits, underscore).
void createPostgresDatabase(db::Connection& admin, const QString& name);

// PostgreSQL, once after an account set's install, on a connection of a
// superuser or the owner of everything in it: its tables, views, sequences
// and functions go to `serverRole`, the role the data server connects as
// (no superuser); the password verifiers go to `verifierRole` (no login),
// whose table and statistics that role alone reads, and the server reaches
// one verifier at a time through the functions orvia_verifier and
// orvia_set_verifier, which run as that role.
void securePostgresAccountSet(db::Connection& c, const QString& serverRole, const QString& verifierRole);

} // namespace orvia::schema
