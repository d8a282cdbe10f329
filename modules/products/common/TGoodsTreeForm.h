#pragma once
// The tree code-table forms of this area (classes, units, storage places,
// service classes): a descriptor, the tree's parent and name fields, the
// captions of the fields the dictionary does not name, and a move that adds
// its checks and bookkeeping to the base's move in the base's transaction.

#include "framework/forms/TvqBaseCustomizeTreeForm.h"

#include <functional>
#include <utility>
#include <vector>

namespace orvia::modules::products {

class TGoodsTreeForm : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    TGoodsTreeForm(const TBillFormDescriptor& descriptor, QString viewName, QString parentField, QString nameField,
                   std::vector<std::pair<const char*, const char*>> captions, QWidget* parent = nullptr);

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
    // The base's move after `check` passed (its refusal raised), then `queue`
    // (the server's checks, marks) in the same transaction; a refusal is shown
    // as "操作失败：" and its reason, and nothing is written.
    void MoveChecked(const QString& movedKey, const QString& newParentKey, int listSn, const std::function<void()>& check,
                     const std::function<void()>& queue);
    QStringList m_codes;

private:
    QString m_view, m_parent, m_name;
    std::vector<std::pair<const char*, const char*>> m_captions;
};

} // namespace orvia::modules::products
