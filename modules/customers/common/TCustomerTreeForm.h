#pragma once
// The tree code-table forms of customers (areas, customer and supplier
// classes, person roles): a descriptor, the view that labels the fields, the
// captions the dictionary lacks, and a move that runs the base's move under
// the form's operation with the server's check of the moved row in the same
// transaction; a refused or failed move is shown and leaves every row as it was.

#include "framework/forms/TvqBaseCustomizeTreeForm.h"

#include <utility>
#include <vector>

namespace orvia::modules::customers {

class TCustomerTreeForm : public TvqBaseCustomizeTreeForm {
    Q_OBJECT
public:
    TCustomerTreeForm(const TBillFormDescriptor& descriptor, QString viewName, QString checkKind,
                      std::vector<std::pair<const char*, const char*>> captions, QWidget* parent = nullptr);

    // The message a failed move or stop showed last (empty: none).
    QString LastRefusal;
    // Whether a node with children is deleted with its subtree (the rule takes it along).
    bool DeletesSubtree = false;

protected:
    QString GetViewName() override { return m_view; }
    QString GetKeyFieldName() const override { return Descriptor().KeyField; }
    QStringList GetRefreshCodes() const override { return m_codes; }
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void AfterMoveNode(const QString& movedKey, const QString& newParentKey, int listSn) override;
    // Shows the refusal under the form's caption.
    void ShowRefusal(const QString& text);
    QStringList m_codes;
    QString m_checkKind;

private:
    QString m_view;
    std::vector<std::pair<const char*, const char*>> m_captions;
};

} // namespace orvia::modules::customers
