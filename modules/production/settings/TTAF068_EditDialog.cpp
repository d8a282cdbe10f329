/*
 * Lets a user pick a product, choose its production flags as radio pairs and save them through a
 * stored procedure. The Choices table drives the whole round: it builds the pairs in the
 * constructor, fills them from TAF068 or from defaults, and turns them back into procedure
 * parameters. EditPrdNo decides the mode, empty for adding and filled for changing, so
 * PrepareDialog sets it before anything is read. A refused save leaves the dialog open with its
 * choices intact.
 */
#include "modules/production/settings/TTAF068_EditDialog.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace orvia::modules::production {

namespace {

struct FlagChoice {
    const char* column;
    const char* label;
    const char* set;
    const char* cleared;
    const char* hint;
};

// The column text is the key in Flags, the stem of the button object names, the field name when
// reading and, with "@" in front, the parameter name when saving. A new row therefore also needs
// its column in the SELECT of LoadProductFlags and a matching parameter in SaveFinishedProduct.
const FlagChoice Choices[] = {
    {"PartsMark", "部件标识:", "部件", "非部件", "用于标识商品是否是部件"},
    {"HomemadeMark", "自制标识:", "自制", "非自制", "用于标识商品是否是自制"},
    {"OutsourcingMark", "外购标识:", "外购", "非外购", "用于标识商品是否是外购"},
    {"ConsignMachiningMark", "委外标识:", "委外", "非委外", "用于标识商品是否是委外加工"},
    {"SingleBatchMark", "批量随工:", "是", "否", "用于标识产成品的工票是否按批量随工"},
    {"PrdCompleteCheckMark", "完工检验:", "需完工检验", "不需完工检验", "用于标识产成品是否需要完工检验"},
};

} // namespace

TTAF068_EditDialog::TTAF068_EditDialog(TADOConnection& connection, QWidget* parent) : QDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("TTAF068_EditDialog"));
    auto* form = new QFormLayout(this);
    PrdWithinNo = new QComboBox(this);
    PrdWithinNo->setObjectName(QStringLiteral("PrdWithinNo"));
    form->addRow(QStringLiteral("产成品:"), PrdWithinNo);
    for (const FlagChoice& c : Choices) {
        auto* row = new QHBoxLayout;
        // The radio buttons all have the dialog as parent, so Qt would treat them as one exclusive
        // set; a group per row lets one choice stand in each pair.
        auto* group = new QButtonGroup(this);
        auto* set = new QRadioButton(QString::fromUtf8(c.set), this);
        auto* cleared = new QRadioButton(QString::fromUtf8(c.cleared), this);
        const QString column = QString::fromLatin1(c.column);
        set->setObjectName(column + QStringLiteral("_1"));
        cleared->setObjectName(column + QStringLiteral("_0"));
        set->setToolTip(QString::fromUtf8(c.hint));
        cleared->setToolTip(QString::fromUtf8(c.hint));
        group->addButton(set);
        group->addButton(cleared);
        row->addWidget(set);
        row->addWidget(cleared);
        form->addRow(QString::fromUtf8(c.label), row);
        Flags.insert(column, {set, cleared});
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (actPostExecute()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    // A product chosen for adding starts from the defaults, whatever it stored before.
    connect(PrdWithinNo, &QComboBox::currentIndexChanged, this, [this] {
        if (EditPrdNo.isEmpty()) LoadProductFlags({});
    });
}

void TTAF068_EditDialog::setFlag(const QString& column, bool value)
{
    // The group unchecks the other button by itself, so checking one is enough. The column has to
    // come from Choices, because operator[] adds a pair of null pointers for an unknown key.
    const auto& [set, cleared] = Flags[column];
    (value ? set : cleared)->setChecked(true);
}

void TTAF068_EditDialog::loadProducts()
{
    // Clearing and refilling the box changes its index, and in adding mode that signal would put
    // the flags back to their defaults. Since the signal is held here, PrepareDialog loads the
    // flags itself.
    const QSignalBlocker quiet(PrdWithinNo);
    PrdWithinNo->clear();
    // While adding: products in use that are neither finished products nor materials.
    const QString filter = EditPrdNo.isEmpty()
                               ? QStringLiteral("StopUseState = 1 AND ISNULL(FinishedProductMark, 0) <> 1 AND ISNULL(MaterialMark, 0) = 0")
                               : QStringLiteral("PrdWithinNo = :P");
    bills::SqlArgs args;
    if (!EditPrdNo.isEmpty()) args.emplace_back(QStringLiteral("P"), Variant(EditPrdNo));
    auto rows = bills::openRows(m_connection, QStringLiteral("SELECT PrdWithinNo, PrdCode, PrdNm FROM TAF068 WHERE ") + filter +
                                                  QStringLiteral(" ORDER BY PrdCode, PrdNm"),
                                args);
    for (rows->First(); !rows->Eof(); rows->Next())
        PrdWithinNo->addItem(rows->FieldByName(QStringLiteral("PrdCode")).AsString().trimmed() + u' ' +
                                 rows->FieldByName(QStringLiteral("PrdNm")).AsString().trimmed(),
                             rows->FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed());
    PrdWithinNo->setCurrentIndex(EditPrdNo.isEmpty() ? -1 : 0);
}

void TTAF068_EditDialog::PrepareDialog(const QString& product, const QString& caption)
{
    EditPrdNo = product.trimmed();
    loadProducts();
    PrdWithinNo->setEnabled(EditPrdNo.isEmpty());
    LoadProductFlags(EditPrdNo);
    setWindowTitle(caption);
}

void TTAF068_EditDialog::LoadProductFlags(const QString& product)
{
    if (product.isEmpty()) {
        // QByteArray compares the text of the names, where == on two char pointers would compare
        // addresses.
        for (const FlagChoice& c : Choices) setFlag(QString::fromLatin1(c.column), QByteArray(c.column) == "HomemadeMark");
        return;
    }
    auto rows = bills::openRows(m_connection,
                                QStringLiteral("SELECT PartsMark, SingleBatchMark, PrdCompleteCheckMark, OutsourcingMark, HomemadeMark, "
                                               "ConsignMachiningMark FROM TAF068 WHERE PrdWithinNo = :P"),
                                {{QStringLiteral("P"), Variant(product)}});
    for (const FlagChoice& c : Choices) {
        const QString column = QString::fromLatin1(c.column);
        // A product without a row in TAF068 shows its flags as cleared.
        setFlag(column, !rows->Eof() && rows->FieldByName(column).AsBoolean());
    }
}

bool TTAF068_EditDialog::actPostExecute()
{
    const QString product = EditPrdNo.isEmpty() ? PrdWithinNo->currentData().toString() : EditPrdNo;
    bills::SqlArgs args{{QStringLiteral("@PrdWithinNo"), Variant(product)}};
    for (const FlagChoice& c : Choices) {
        const QString column = QString::fromLatin1(c.column);
        // The first button of a pair stands for set: with 自制 alone chosen, @HomemadeMark goes out
        // as 1 and the other five as 0.
        args.emplace_back(u'@' + column, Variant(Flags[column].first->isChecked() ? 1 : 0));
    }
    try {
        bills::callProcedure(m_connection, QStringLiteral("SaveFinishedProduct;1"), args);
    } catch (const Exception& e) {
        messageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONWARNING);
        return false;
    }
    // Reached after a save that raised nothing, so a refusal leaves the earlier SavedPrdNo in
    // place. The list is read again because the adding filter depends on marks stored in TAF068.
    SavedPrdNo = product;
    loadProducts();
    return true;
}

} // namespace orvia::modules::production
