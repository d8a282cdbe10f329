/*
 * Lets the user choose a category, or none, to be set on products, and hands it back in Result
 * without writing anything itself. The brand box only narrows the category box through
 * NarrowCategories. Confirm asks before it closes the dialog with mrOk.
 */
#include "modules/products/categories/TTAF068_KForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QPushButton>

namespace orvia::modules::products {

TTAF068_KForm::TTAF068_KForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAF068_KForm"));
    setWindowTitle(QStringLiteral("品类设置"));
    resize(340, 160);
    auto* layout = new QFormLayout(ClientArea());
    ComboBoxPrd = new TvqLookUpComboBox2(ClientArea());
    ComboBoxPrd->setObjectName(QStringLiteral("ComboBoxPrd"));
    ComboBoxPrd->setDispatchCode(QStringLiteral("TAF064_3"));
    ComboBoxPrd->setDisplayNullText(QStringLiteral("  <全  部>"));
    layout->addRow(QStringLiteral("商品品牌："), ComboBoxPrd);
    cmbCategory = new TvqLookUpComboBox2(ClientArea());
    cmbCategory->setObjectName(QStringLiteral("vqDBLookUpComboBox23"));
    cmbCategory->setDispatchCode(QStringLiteral("TAF075_4"));
    cmbCategory->setDropDownWidth(218);
    layout->addRow(QStringLiteral("品类："), cmbCategory);
    connect(ComboBoxPrd, &TvqLookUpComboBox2::VQOnChange, this, [this] { NarrowCategories(); });
    QPushButton* ok = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

// The filter is switched off while its text changes and on again only for a chosen brand. Brand 12
// gives BrdNo = '12'; no brand leaves every category on offer.
void TTAF068_KForm::NarrowCategories()
{
    const QString brand = ComboBoxPrd->Value();
    cmbCategory->setFiltered(false);
    cmbCategory->setFilter(brand.isEmpty() ? QString() : QStringLiteral("BrdNo = ") + sql::quotedLiteral(brand));
    cmbCategory->setFiltered(!brand.isEmpty());
}

void TTAF068_KForm::Confirm()
{
    // Cleared first, so that after a No the dialog stays open with no result from an earlier try.
    Result.clear();
    const QString category = cmbCategory->Value();
    const QString question =
        category.isEmpty() ? QStringLiteral("是否要将商品的品牌类别清空?")
                           : QStringLiteral("是否要将商品的品牌类别设置为\r\n\r\n “%1” ").arg(TvqLookUpComboBox2::StripCode(cmbCategory->text()));
    if (messageBox(this, question, QStringLiteral("信息"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    // An empty Result with mrOk means the category is to be cleared. A cancelled dialog can leave
    // it empty too, so the caller must look at the modal result first.
    Result = category;
    setModalResult(mrOk);
}

} // namespace orvia::modules::products
