#pragma once
// The flat code-table forms of this area: a descriptor, the captions of the
// fields the dictionary does not name, and the rule their heir makes. The
// list is read when the form is shown.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include "modules/products/common/TGoodsQuickFilter.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace orvia::modules::products {

class TGoodsCodeRule;
class TTAF068RelaQueryFrm;

class TGoodsCodeForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    TGoodsCodeForm(const TBillFormDescriptor& descriptor, QString viewName,
                   std::vector<std::pair<const char*, const char*>> captions, QWidget* parent = nullptr);

    // How the relation window is run (tests answer it); empty: modally. Its modal result.
    std::function<int(TTAF068RelaQueryFrm&)> RunRelations;

protected:
    QString GetViewName() override { return m_view; }
    QString GetKeyFieldName() const override { return Descriptor().KeyField; }
    QStringList GetRefreshCodes() const override { return m_codes; }
    void DataSetOpened(TDataSet& dataSet) override;
    void FormShow() override;
    void InitNewRecord() override;
    void ApplyResultFilter() override;
    // The list's quick filter in the title bar (one per form).
    TGoodsQuickFilter& AddQuickFilter(const QString& editName, const QString& caption, QStringList fields,
                                      TGoodsQuickFilter::Match match);
    // The rule's delete of an item that others name goes through the relation window.
    void OfferRelations(TGoodsCodeRule& rule, const QString& kind, const QString& nameField);
    // The codes whose lookups list this table.
    QStringList m_codes;

private:
    std::unique_ptr<TGoodsQuickFilter> m_quick;
    QString m_view;
    std::vector<std::pair<const char*, const char*>> m_captions;
};

} // namespace orvia::modules::products
