/*
 * Writes one two-valued mark for a list of products and asks the user which of the two values it
 * gets. The caller must call Setup before showing the dialog, as it supplies the products, the
 * column and the captions that SaveMark relies on. OK runs SaveMark, which hands the choice to
 * SetProductMarks and turns an exception into a message.
 */
#include "modules/products/products/TTAF068SetMarkDialog.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/common/MarkUpdates.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvia::modules::products {

void SetProductMarks(TADOConnection& connection, const QString& column, bool value, const QStringList& products)
{
    // With no products the call is still made for its column check, so a wrong column raises here
    // too, but no operation scope is opened.
    if (products.isEmpty()) {
        updateMarks(connection, QStringLiteral("TAF068"), column, value, products); // refuses a column that is no mark
        return;
    }
    // The commit is reached only when updateMarks returns; an exception leaves through the scope
    // uncommitted and goes to the caller.
    TOperationScope tx(connection, goodsOperation(connection, QStringLiteral("TAF068"), ModifyHandle));
    updateMarks(connection, QStringLiteral("TAF068"), column, value, products);
    tx.commit();
}

TTAF068SetMarkDialog::TTAF068SetMarkDialog(TADOConnection& connection, QWidget* parent) : QDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TTAF068SetMarkDialog"));
    setWindowTitle(QStringLiteral("设置标识"));
    auto* layout = new QVBoxLayout(this);
    rbSet = new QRadioButton(this);
    rbSet->setObjectName(QStringLiteral("rbSet"));
    rbClear = new QRadioButton(this);
    rbClear->setObjectName(QStringLiteral("rbClear"));
    layout->addWidget(rbSet);
    layout->addWidget(rbClear);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    // The dialog closes only after a successful write; after a failure it stays open with the
    // choice kept.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (SaveMark()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TTAF068SetMarkDialog::Setup(const QStringList& products, const QString& column, const QString& setCaption,
                                 const QString& clearCaption, const QString& title)
{
    m_products = products;
    m_column = column;
    rbSet->setText(setCaption);
    rbClear->setText(clearCaption);
    // The two buttons share a parent, so Qt keeps them exclusive and SaveMark needs to read rbSet
    // alone.
    rbSet->setChecked(true);
    setWindowTitle(title);
}

bool TTAF068SetMarkDialog::SaveMark()
{
    try {
        SetProductMarks(m_connection, m_column, rbSet->isChecked(), m_products);
    } catch (const Exception& e) {
        messageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONERROR);
        return false;
    }
    messageBox(this, QStringLiteral("保存成功！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return true;
}

} // namespace orvia::modules::products
