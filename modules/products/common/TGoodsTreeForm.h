#pragma once
// The tree code-table forms of this area (classes, units, storage places,
// service classes): a descriptor, the tree's parent and name fields, the
// captions of the fields the dictionary does not name, and a move that adds
// its checks and bookkeeping to the base's move in the base's transaction.

#include "framework/forms/TvqBaseCustomizeTreeForm.h"

#include "modules/products/common/TGoodsQuickFilter.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace orvia::modules::products {

class TGoodsTreeForm : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    TGoodsTreeForm(const TBillFormDescriptor& descriptor, QString viewName, QString parentField, QString nameField,
                   std::vector<std::pair<const char*, const char*>> captions, QWidget* parent = nullptr);

    void SetFormState(uint8_t state) override;
    // A double click on a node: its record in the input dialog; the top of the tree is not browsed.
    void BrowseNode(const QString& key);

protected:
    QString GetViewName() override { return m_view; }
    QString GetKeyFieldName() const override { return Descriptor().KeyField; }
    QString GetParentFieldName() const override { return m_parent; }
    QString GetNoPathFieldName() const override { return QStringLiteral("NoPath"); }
    QString GetNameFieldName() const override { return m_name; }
    QString GetNamePathFieldName() const override { return QStringLiteral("NamePath"); }
    QStringList GetRefreshCodes() const override { return m_codes; }
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void InitNewRecord() override;
    void ApplyResultFilter() override;
    // The list's quick filter in the title bar (one per form).
    TGoodsQuickFilter& AddQuickFilter(const QString& editName, const QString& caption, QStringList fields,
                                      TGoodsQuickFilter::Match match);
    // The base's move after `check` passed (its refusal raised), then `queue`
    // (the server's checks, marks) in the same transaction; a refusal is shown
    // as "操作失败：" and its reason, and nothing is written.
    void MoveChecked(const QString& movedKey, const QString& newParentKey, int listSn, const std::function<void()>& check,
                     const std::function<void()>& queue);
    QStringList m_codes;
    // With the top of the tree selected there is nothing to edit or delete.
    bool LockTopNode = false;
    // The form is its tree: the list and its panels beside it are hidden.
    void ShowTreeOnly();

private:
    std::unique_ptr<TGoodsQuickFilter> m_quick;
    QString m_view, m_parent, m_name;
    std::vector<std::pair<const char*, const char*>> m_captions;
};

} // namespace orvia::modules::products
