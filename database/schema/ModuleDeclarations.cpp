/*
 * Gathers the modules' declarations into one ordered list and answers lookups over it.
 * moduleDeclarations builds the list once; the find functions and pairedSourceKind walk it from
 * the front on each call and stop at the first match, so the list's order decides between two
 * modules that declare the same thing. The pointers handed out lead into the declarations
 * themselves, not to copies: a caller must not free them, nor keep one past a change to the vector
 * it points into. A miss gives null, or an empty string from pairedSourceKind.
 */
#include "database/schema/ModuleDeclarations.h"
#include "database/schema/declarations/ProductionDeclaration.h"
#include "database/schema/declarations/StockAssemblyDeclaration.h"
#include "database/schema/declarations/StockInspectionDeclaration.h"
#include "database/schema/declarations/RequisitionReturnsDeclaration.h"
#include "database/schema/declarations/OrganisationDeclaration.h"
#include "database/schema/declarations/BudgetDeclaration.h"
#include "database/schema/declarations/DynamicReportsDeclaration.h"
#include "database/schema/declarations/CashDeclaration.h"
#include "database/schema/declarations/PaymentsDeclaration.h"
#include "database/schema/declarations/ExpensesDeclaration.h"
#include "database/schema/declarations/ExpenseBudgetsDeclaration.h"
#include "database/schema/declarations/CurrentAccountsDeclaration.h"
#include "database/schema/declarations/PayrollDeclaration.h"
#include "database/schema/declarations/CustomersDeclaration.h"
#include "database/schema/declarations/ExchangeDeclaration.h"
#include "database/schema/declarations/HelpDeclaration.h"
#include "database/schema/declarations/ProductsDeclaration.h"
#include "database/schema/declarations/StockOutDeclaration.h"
#include "database/schema/declarations/PurchasingDeclaration.h"
#include "database/schema/declarations/ProjectsDeclaration.h"
#include "database/schema/declarations/ReportsDeclaration.h"
#include "database/schema/declarations/SalesDeclaration.h"
#include "database/schema/declarations/StockInsDeclaration.h"
#include "database/schema/declarations/OpeningStockDeclaration.h"
#include "database/schema/declarations/SalesDeliveriesDeclaration.h"
#include "database/schema/declarations/LendingDeclaration.h"
#include "database/schema/declarations/MessagesDeclaration.h"
#include "database/schema/declarations/DocumentsDeclaration.h"
#include "database/schema/declarations/InventoryReportsDeclaration.h"
#include "database/schema/declarations/SalesReturnsDeclaration.h"
#include "database/schema/declarations/ContractsDeclaration.h"
#include "database/schema/declarations/StockReceiptsDeclaration.h"
#include "database/schema/declarations/SystemDeclaration.h"
#include "database/schema/declarations/TransfersDeclaration.h"
#include "database/schema/declarations/AssetsDeclaration.h"
#include "database/schema/declarations/LedgerDeclaration.h"
#include "database/schema/declarations/JournalsDeclaration.h"
#include "database/schema/declarations/StatementsDeclaration.h"
#include "database/schema/declarations/FacilitiesDeclaration.h"
#include "database/schema/declarations/FundAccountsDeclaration.h"
#include "database/schema/declarations/PostingDeclaration.h"
#include "database/schema/declarations/FundSettingsDeclaration.h"
#include "database/schema/declarations/InternalSettlementDeclaration.h"
#include "database/schema/declarations/BankDeclaration.h"

namespace orvia::schema {

// The list is a function-local static: the first call fills it, running each declaration function
// on the way, and later calls return the same vector. It holds addresses only, so each declaration
// must be an object that outlives the list. Moving a line changes which of two equal declarations
// the lookups below find first.
const std::vector<const ModuleDeclaration*>& moduleDeclarations()
{
    // A new module adds its declaration here (its file under declarations/
    // and in CMakeLists.txt).
    static const std::vector<const ModuleDeclaration*> all = {
        &declarations::systemDeclaration(),
        &declarations::organisationDeclaration(),
        &declarations::customersDeclaration(),
        &declarations::purchasingDeclaration(),
        &declarations::productsDeclaration(),
        &declarations::salesDeclaration(),
        &declarations::stockAssemblyDeclaration(),
        &declarations::stockInspectionDeclaration(),
        &declarations::requisitionReturnsDeclaration(),
        &declarations::salesDeliveriesDeclaration(),
        &declarations::lendingDeclaration(),
        &declarations::inventoryReportsDeclaration(),
        &declarations::salesReturnsDeclaration(),
        &declarations::cashDeclaration(),
        &declarations::contractsDeclaration(),
        &declarations::payrollDeclaration(),
        &declarations::reportsDeclaration(),
        &declarations::budgetDeclaration(),
        &declarations::dynamicReportsDeclaration(),
        &declarations::stockOutDeclaration(),
        &declarations::stockReceiptsDeclaration(),
        &declarations::stockInsDeclaration(),
        &declarations::openingStockDeclaration(),
        &declarations::exchangeDeclaration(),
        &declarations::messagesDeclaration(),
        &declarations::transfersDeclaration(),
        &declarations::helpDeclaration(),
        &declarations::assetsDeclaration(),
        &declarations::productionDeclaration(),
        &declarations::projectsDeclaration(),
        &declarations::ledgerDeclaration(),
        &declarations::statementsDeclaration(),
        &declarations::postingDeclaration(),
        &declarations::currentAccountsDeclaration(),
        &declarations::documentsDeclaration(),
        &declarations::expensesDeclaration(),
        &declarations::journalsDeclaration(),
        &declarations::facilitiesDeclaration(),
        &declarations::fundAccountsDeclaration(),
        &declarations::expenseBudgetsDeclaration(),
        &declarations::fundSettingsDeclaration(),
        &declarations::internalSettlementDeclaration(),
        &declarations::bankDeclaration(),
        &declarations::paymentsDeclaration(),
    };
    return all;
}

// The name is compared whole and untrimmed: "System" finds the module "system", but "system " with
// a trailing blank finds none.
const ModuleDeclaration* findModuleDeclaration(const QString& module)
{
    for (const ModuleDeclaration* d : moduleDeclarations())
        if (module.compare(QLatin1String(d->module), Qt::CaseInsensitive) == 0) return d;
    return nullptr;
}

const DeclaredCatalogueText* findDeclaredCatalogueText(const QString& key)
{
    // The key is turned into UTF-8 once, ahead of the loops, and compared byte by byte. Unlike
    // with module names and bill kinds, case counts here: "Abc" does not find "abc".
    const QByteArray k = key.toUtf8();
    for (const ModuleDeclaration* d : moduleDeclarations())
        for (const DeclaredCatalogueText& t : d->catalogueTexts)
            if (k == t.key) return &t;
    return nullptr;
}

const DeclaredPhrase* findDeclaredPhrase(int no)
{
    // A plain scan with no index by number, so an undeclared number costs a walk through the
    // phrases of every module.
    for (const ModuleDeclaration* d : moduleDeclarations())
        for (const DeclaredPhrase& p : d->phrases)
            if (p.no == no) return &p;
    return nullptr;
}

// Goes from the paired kind to the kind that writes it, not the other way round. If "XB" is
// declared with pairedWith "XA", then "xb" or " XB " gives "XA", while "XA" gives an empty string
// unless it has a pairing of its own.
QString pairedSourceKind(const QString& kind)
{
    const QString k = kind.trimmed();
    // A declaration of the kind without pairedWith is passed over, so a later one that has it
    // still counts. An unknown kind and an unpaired one both end in the empty string.
    for (const ModuleDeclaration* d : moduleDeclarations())
        for (const DeclaredBillKind& b : d->billKinds)
            if (b.pairedWith && k.compare(QLatin1String(b.kind), Qt::CaseInsensitive) == 0) return QString::fromLatin1(b.pairedWith);
    return {};
}

// Both parts must match: the number exactly, the kind without regard to case or surrounding
// blanks. The same kind under another handleNo is no match.
const DeclaredOwnRecord* findDeclaredOwnRecord(const QString& kind, int handleNo)
{
    for (const ModuleDeclaration* d : moduleDeclarations())
        for (const DeclaredOwnRecord& r : d->ownRecords)
            if (r.handleNo == handleNo && kind.trimmed().compare(QLatin1String(r.kind), Qt::CaseInsensitive) == 0) return &r;
    return nullptr;
}

} // namespace orvia::schema
