#pragma once
// The save of a row of the customer trees (areas, customer and supplier
// classes, person roles): the required fields filled on append and modify,
// the paths of the row and its subtree rebuilt inside the save, the server's
// check of the row as saved queued in the same batch, and a delete that
// takes the row's subtree and the unit links of every class in it (after the
// operator agrees) in its transaction, or is refused whole on the server.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::customers {

struct TTreeColumns {
    QString table, key, name, parent, noPath, namePath;
    QString requiredFields;
    // The server's check kind of the row (empty: none): "SAVE" after a save, "DELETE" before a delete.
    QString checkKind;
    // The table linking units to the classes, and its class column (empty: none).
    QString linkTable, linkField;
};

class TCustomerTreeRule : public TDescribedRule {
public:
    TCustomerTreeRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list,
                      TTreeColumns columns);

    QString GetBillNoField() override { return m_columns.key; }
    QString Key() const;
    // The paths of the row and of its subtree, in the open transaction.
    void RebuildPaths(const QString& key);
    // Asks whether the links of the subtree's classes may go (true without links);
    // a test or a form without a window answers through this.
    std::function<bool(const QString& question)> AskDeleteLinks;

    static inline const QString LinksKeptPhrase = QStringLiteral("分类下的外部单位分类关系未能删除，不能删除该分类！");

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;
    TADODataSet& master() const;

private:
    TTreeColumns m_columns;
};

} // namespace orvia::modules::customers
