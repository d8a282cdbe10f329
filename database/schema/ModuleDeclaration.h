#pragma once
// What a module adds to an account set, written once as data: the tables it
// brings (the codes of its schema texts, which carry each table's owner), its
// bill kinds with their numbering and main tables, its other objects and their
// operations, the phrases and code-table texts it shows, its menu rows and the
// rows a demo account set starts with.
//
// A new account set gets every declared row; an existing one gets the rows it
// lacks when its schema is brought up to date (DeclaredRows.h). A row is
// known by its key: one already there, however it was edited since, is left
// as it is. The declarations are listed in ModuleDeclarations.cpp.

#include "platform/core/Variant.h"

#include <utility>
#include <vector>

namespace orvia::schema {

// A bill kind (TAS030), its numbering and, when given, its main table (TAS003).
struct DeclaredBillKind {
    const char* kind;              // BlKindNo, also BlKindCode
    const char* name;              // BlKindName
    int objectNo;
    const char* numberPrefix = ""; // UserIdntNo: the fixed start of new numbers
    int numbering = 3;             // NowBNPType: how the rest of a number is made
    bool needsNumber = true;       // IfNeedIdntNo
    const char* mainTable = nullptr; // TAS003's row and TAS030.TableName; none: TableName is the kind
    bool inMenu = true;            // IfDisplayInMenu
    // The kind whose save writes and keeps this kind's bills (the bill a bill
    // between two companies keeps in the other company's books): inside an
    // append, modify or delete of such a bill, the same operation on its own
    // paired bill goes with the save's right.
    const char* pairedWith = nullptr;
};

// An object that is no bill kind: a base-data kind (TAS050) or a report kind (TAS051).
struct DeclaredObject {
    enum Kind { BaseData, Report };
    Kind type;
    const char* no;   // BasedDataKindNo / ReportKindNo
    const char* name;
    int objectNo;
};

// An operation (TAQ003) and the action names of the forms that run it.
struct DeclaredHandle {
    const char* handleNo;
    const char* name;
    const char* actions = nullptr; // ButtonMark, comma list; none: no button of its own
};

// An operation an object offers (TAS053): its place on the operation bar, and
// whether it sits on the bar's right.
struct DeclaredOperation {
    int objectNo;
    const char* handleNo; // its name is the declared handle's
    int listSn = 0;
    bool onRight = false;
};

struct DeclaredPhrase {
    int no;
    const char* text;
};

// A code-table text a module adds to the catalogue; fills as the catalogue's
// own rows give them (empty for a fixed text).
struct DeclaredCatalogueText {
    const char* key;
    const char* text;
    const char* fills = "";
};

// The menus: systems (TAF201), the objects filed in them (TAS067), the main
// window's own functions (TAS066), the catalogues of the main menu bar
// (TAF226) and their entries (TAF227), the buttons of the picture menu (TAS079).
struct DeclaredSystem {
    const char* sysNo;
    const char* code;
    const char* name;
    const char* parent = ""; // ParentSysNo; empty at the top
    int listSn = 0;
    const char* sysMark = ""; // "B" for a business system, whose sums, quantities and costs can be hidden
};
struct DeclaredMenuObject {
    int objectNo;
    const char* sysNo;
    int sn = 0;
};
struct DeclaredFunction {
    const char* action; // SysObjectMark: the main window's action name
    const char* caption;
    bool superUserOnly = false;
    const char* code = "";
};
struct DeclaredCatalogue {
    const char* catalogNo;
    const char* name;
    const char* parent = "";
    int listSn = 0;
};
struct DeclaredCatalogueEntry {
    const char* catalogNo;
    const char* entry; // a function's action name or an object's number
    int listSn = 0;
};
struct DeclaredMenuButton {
    const char* sysNo;
    const char* position; // "x,y" on its page of the picture menu
    const char* picture;  // a file of database/seed/pictures, empty for none
};

struct DeclaredMenu {
    std::vector<DeclaredSystem> systems;
    std::vector<DeclaredMenuObject> objects;
    std::vector<DeclaredFunction> functions;
    std::vector<DeclaredCatalogue> catalogues;
    std::vector<DeclaredCatalogueEntry> entries;
    std::vector<DeclaredMenuButton> buttons;
};

// Any other row, as column = value pairs; known by the table's key columns
// unless `key` names others (a comma list, for tables keyed by an identity).
struct DeclaredRow {
    const char* table;
    std::vector<std::pair<const char*, Variant>> values;
    const char* key = nullptr;
};

// An operation an operator may run without holding its right, on records he
// looks after: each record the operation names is read from `table` by
// `keyColumn`, and its `managerColumn` (or, with `unitColumn`, the manager of
// the external unit that column names) must be his employee number.
struct DeclaredOwnRecord {
    const char* kind; // the operation's bill kind
    int handleNo;
    const char* table;
    const char* keyColumn;
    const char* managerColumn = "ManageManNo";
    const char* unitColumn = nullptr;
};

struct ModuleDeclaration {
    const char* module; // the area's folder under modules/ ("system")
    // The codes of the schema texts (SchemaText.cpp) whose tables the module adds.
    std::vector<const char*> tables;
    std::vector<DeclaredBillKind> billKinds;
    std::vector<DeclaredObject> objects;
    std::vector<DeclaredHandle> handles;
    std::vector<DeclaredOperation> operations;
    std::vector<DeclaredPhrase> phrases;
    std::vector<DeclaredCatalogueText> catalogueTexts;
    DeclaredMenu menu;
    // Rows every account set has (switches, fixed answers, ...).
    std::vector<DeclaredRow> rows;
    // Rows only a demo account set starts with, for a user to try the module.
    std::vector<DeclaredRow> demoRows;
    std::vector<DeclaredOwnRecord> ownRecords{};
};

} // namespace orvia::schema
