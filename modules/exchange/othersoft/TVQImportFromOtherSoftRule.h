#pragma once
// Takes the base records and bills of another stock-and-sales program into
// this account set. The program's views carry names, not numbers: each name
// is matched to the own record of the same name (exact, after CleanText),
// new base records get numbers of their own, and each imported bill is
// written with its lines, its rebate, its related purchase, its pool entry,
// its stock and its mapping (TBC040, under the origin the rows came from) in
// one transaction of its own.
//
// One instance serves one view (base data) or one pair of master and detail
// views (bills); its caches are read once, at the first lookup. What a run
// wrote and what it could not is returned and shown: rows dropped for names
// not found, bills that failed their save, kinds without a writer.

#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace orvia {
class TADOConnection;
class TDataSet;
} // namespace orvia

namespace orvia::modules::exchange {

struct OtherSoftResult {
    int written = 0;     // base records or bills saved
    int passed = 0;      // base rows already present (or renamed products)
    QStringList dropped; // base rows left out, each with the names not found
    QStringList failed;  // bills (or a view) whose write failed, each with its reason
    bool refused = false;   // the view has no writer here
    bool cancelled = false; // the user answered No to the question
};

class TVQImportFromOtherSoftRule {
public:
    // The rows stay with the caller; `rebateRows` and `detailRows` may be null for base data.
    // `originNo` is the origin the rows came from, under which imported bills are mapped.
    TVQImportFromOtherSoftRule(TADOConnection& connection, TDataSet& masterRows, TDataSet* rebateRows, TDataSet* detailRows,
                               QString originNo);
    ~TVQImportFromOtherSoftRule();
    TVQImportFromOtherSoftRule(const TVQImportFromOtherSoftRule&) = delete;
    TVQImportFromOtherSoftRule& operator=(const TVQImportFromOtherSoftRule&) = delete;

    QString MasterViewName;
    QString MasterFields;
    QString DetailFields;
    QString KeyField;
    // The outside numbers the user chose (bills).
    QSet<QString> Chosen;
    QWidget* Owner = nullptr;

    OtherSoftResult SyncBaseData();
    OtherSoftResult ImportBills();

    // Whether the rule writes anything for the view (a base view or a bill master view).
    static bool WritesView(const QString& view);
    // What the user is told when a view without a writer is chosen.
    static QString NotSupportedMessage(const QString& name);

private:
    class Impl;
    std::unique_ptr<Impl> m;
};

} // namespace orvia::modules::exchange
