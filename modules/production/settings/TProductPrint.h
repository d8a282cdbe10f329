#pragma once
// The print of a finished product from "产成品设置": its row of the product
// list with, where the functions are in use, its bill of materials ("材料清单")
// and its routing ("工艺流程") as tables, on a stored template of the
// products' own kind or, with none stored, after the user designs one.
// Printing takes the product's print permit and writes its print record.

#include <QString>

#include <memory>

class QAction;

namespace orvia {
class TDBGrid;
class TvqRootForm;
namespace print {
class TBillPrintTemplate;
}
} // namespace orvia

namespace orvia::modules::production {

class TProductPrint {
public:
    // The kind the products' templates are stored under, and the key and view they print by.
    static inline const QString Kind = QStringLiteral("TAF068_1");
    // The grids are the form's, laid out as the default template's tables; null when their function is off.
    TProductPrint(TvqRootForm& form, QString product, TDBGrid* bom, TDBGrid* routing);

    // "打印": on the template the user picks; false when nothing was printed.
    bool Print();
    // "打印预览": the pages of the template the user picks; its own 打印 keeps the record.
    bool Preview();
    // "打印设计": the designer on the first stored template, else on the default one.
    bool Design();
    // "打印设计" of the form: a print without templates runs it instead, while it is visible and enabled.
    QAction* DesignAction = nullptr;

private:
    std::unique_ptr<print::TBillPrintTemplate> makeTemplate() const;
    void layOut(print::TBillPrintTemplate& t) const;
    // The stored template the user picks; empty when he cancelled or none is stored (then design is offered).
    QString choose(bool preview);
    bool printNow(print::TBillPrintTemplate& t);

    TvqRootForm& m_form;
    QString m_product;
    TDBGrid* m_bom;
    TDBGrid* m_routing;
};

} // namespace orvia::modules::production
