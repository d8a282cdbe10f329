#pragma once
// The eleven windows the bills of another stock-and-sales program are chosen
// in, one per kind: what each reads (master and detail views, columns, key),
// the kind its bills are recorded under, its filter controls, the labels of
// its lists and the base data it offers to synchronise first.

#include <QString>
#include <vector>

namespace orvia::modules::exchange {

struct ImportFromSoftKind {
    enum Filters { Goods, Related, Service, Transfer, Vouchers };
    enum BaseList { AllBase, WithoutUnits, ServiceBase, VoucherBase };

    const char* code;        // the code TTBC040Form opens it by
    const char* kind;        // the kind imported bills are recorded under (TBC040)
    const char* className;   // the window's objectName
    const char* caption;
    const char* pageCaption; // the master page
    const char* actionCaption;
    const char* menuCaption; // the entry of the drop-down menu
    const char* masterView;
    const char* masterFields;
    const char* detailView;
    const char* detailFields;
    const char* keyField;
    Filters filters;
    const char* party;      // the chooser of QCAUnitNo (TAF071_2 or TAF071_3)
    const char* partyLabel; // "客户:" / "供应商:"
    const char* sellerLabel; // related sales: the selling and the buying company
    const char* buyerLabel;
    const char* masterLabels; // the data dictionary entries of the lists' titles
    const char* detailLabels;
    BaseList baseList;
};

const std::vector<ImportFromSoftKind>& ImportFromSoftKinds();
// The window of a code ("TBC001" … "TCC001"); null when none.
const ImportFromSoftKind* FindImportFromSoftKind(const QString& code);
// The list query of the base data the window offers: constant rows ViewName, Name, Memo.
QString BaseDataListSql(const ImportFromSoftKind& kind);

} // namespace orvia::modules::exchange
