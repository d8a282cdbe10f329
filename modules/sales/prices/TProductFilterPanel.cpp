/*
 * Builds the product filter widgets, fills them from the database and turns the current choices
 * into one filter string for product rows. The owner constructs the panel, then calls FillChoices
 * and BuildClassTree with a connection; until then the lists and the tree are empty. A user's
 * change goes out as a signal, and the owner answers by reading RowFilter or the single getters.
 * The m_filling flag is shared by the fill methods and the signal handlers, so that loading the
 * lists does not look like a user's change.
 */
#include "modules/sales/prices/TProductFilterPanel.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace orvia::modules::sales {

namespace {
// Stands for no restriction in the combos and the tree alike; RowFilter adds no term for a choice
// that holds it.
const QString All = QStringLiteral("-1");
}

TProductFilterPanel::TProductFilterPanel(const QString& treeCaption, bool withDepot, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("panFilter"));
    m_rows = new QVBoxLayout(this);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->addWidget(new QLabel(treeCaption, this));
    TreeView = new QTreeWidget(this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    m_rows->addWidget(TreeView, 1);
    auto* form = new QFormLayout;
    // Assigns the member through the reference before connecting, so the handler's copy of the
    // pointer is the new combo. The tooltip follows the text even while filling; the signals do
    // not. Without a depot DepotBox stays null and the comparison never matches, so the other
    // combos emit changed.
    const auto combo = [&](QComboBox*& box, const char* name, const char* caption) {
        box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        form->addRow(QString::fromUtf8(caption), box);
        connect(box, &QComboBox::currentIndexChanged, this, [this, box] {
            box->setToolTip(box->currentText());
            if (m_filling) return;
            if (box == DepotBox) Q_EMIT depotChanged();
            else Q_EMIT changed();
        });
    };
    combo(PPaiBox, "PPaiBox", "品牌:");
    combo(PLeiBox, "PLeiBox", "品类:");
    combo(XLieBox, "XLieBox", "系列:");
    if (withDepot) combo(DepotBox, "DepotBox", "仓库:");
    QPrdSpec = new QLineEdit(this);
    QPrdSpec->setObjectName(QStringLiteral("QPrdSpec"));
    form->addRow(QStringLiteral("规格:"), QPrdSpec);
    m_rows->addLayout(form);
    QHomemadeMark = new TRadioGroup(QString(), this);
    QHomemadeMark->setObjectName(QStringLiteral("QHomemadeMark"));
    QHomemadeMark->setItems({QStringLiteral("全部"), QStringLiteral("自制"), QStringLiteral("非自制")});
    // Set before the connections below, so the starting choice emits nothing.
    QHomemadeMark->setItemIndex(0);
    m_rows->addWidget(QHomemadeMark);
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_filling) Q_EMIT changed();
    });
    // These two need no m_filling check, because no fill method touches the model text or the
    // make.
    connect(QPrdSpec, &QLineEdit::textChanged, this, [this] { Q_EMIT changed(); });
    connect(QHomemadeMark, &TRadioGroup::itemIndexChanged, this, [this] { Q_EMIT changed(); });
}

void TProductFilterPanel::fillCombo(QComboBox* combo, TADOConnection& connection, const QString& sql)
{
    m_filling = true;
    combo->clear();
    combo->addItem(QStringLiteral("000 全部"), All);
    // Collected first and sorted by the shown text, code then name, so that the "000 全部" entry
    // added above stays at the top and is the one selected at the end.
    std::vector<std::pair<QString, QString>> items;
    for (auto rows = bills::openRows(connection, sql); !rows->Eof(); rows->Next())
        items.emplace_back(rows->FieldByName(QStringLiteral("Code")).AsString().trimmed() + u' ' +
                               rows->FieldByName(QStringLiteral("Name")).AsString().trimmed(),
                           rows->FieldByName(QStringLiteral("No")).AsString().trimmed());
    std::sort(items.begin(), items.end());
    for (const auto& item : items) combo->addItem(item.first, item.second);
    combo->setCurrentIndex(0);
    m_filling = false;
}

void TProductFilterPanel::FillChoices(TADOConnection& connection)
{
    fillCombo(PPaiBox, connection, QStringLiteral("SELECT PrdBrdNo AS No, PrdBrdNm AS Name, PrdBrdCode AS Code FROM TAF064 WHERE StopUseState = 1"));
    fillCombo(PLeiBox, connection, QStringLiteral("SELECT BrdClsNo AS No, BrdClsName AS Name, BrdClsCode AS Code FROM TAF075 WHERE StopUseState = 1"));
    fillCombo(XLieBox, connection, QStringLiteral("SELECT PrdCatenaNo AS No, PrdCatenaName AS Name, PrdCatenaCode AS Code FROM TAF065 WHERE StopUseState = 1"));
    if (DepotBox)
        fillCombo(DepotBox, connection, QStringLiteral("SELECT DepotNo AS No, DepotName AS Name, DepotCode AS Code FROM TAF062 WHERE StopUseState = 1"));
}

// Builds the tree in one pass. A class finds its parent only among the nodes made before it, which
// is why the rows are read in NoPath order. A class whose parent has no node hangs directly under
// "全部".
void TProductFilterPanel::BuildClassTree(TADOConnection& connection, const std::optional<QSet<QString>>& used)
{
    m_filling = true;
    TreeView->clear();
    auto* all = new QTreeWidgetItem(TreeView, {QStringLiteral("全部")});
    all->setData(0, Qt::UserRole, All);
    auto* none = new QTreeWidgetItem(TreeView, {QStringLiteral("未分类")});
    none->setData(0, Qt::UserRole, QStringLiteral("-2"));
    std::map<QString, QTreeWidgetItem*> nodes;
    for (auto classes = bills::openRows(connection, QStringLiteral("SELECT ClsNo, ClsName, ParentClsNo FROM TAF067 ORDER BY NoPath, ListSn"));
         !classes->Eof(); classes->Next()) {
        const QString no = classes->Fields(0).AsString().trimmed();
        // The set must hold the ancestors too: if a parent is left out, its children are still
        // shown, but straight under "全部" and no longer in their branch.
        if (used && !used->contains(no)) continue;
        const auto parent = nodes.find(classes->Fields(2).AsString().trimmed());
        auto* item = parent != nodes.end() ? new QTreeWidgetItem(parent->second, {classes->Fields(1).AsString().trimmed()})
                                           : new QTreeWidgetItem(all, {classes->Fields(1).AsString().trimmed()});
        item->setData(0, Qt::UserRole, no);
        nodes[no] = item;
    }
    TreeView->expandAll();
    // Selecting the root again drops an earlier class choice; since m_filling is still set, no
    // changed signal tells the owner of it.
    TreeView->setCurrentItem(all);
    m_filling = false;
}

QString TProductFilterPanel::ClassNode() const
{
    const QTreeWidgetItem* node = TreeView->currentItem();
    // A tree not built yet has no current item and counts as all classes.
    return node ? node->data(0, Qt::UserRole).toString() : All;
}

QString TProductFilterPanel::ChoiceOf(const QComboBox* box)
{
    // Accepts a null box, so a caller may pass DepotBox of a panel without a depot and get "-1".
    const QString value = box ? box->currentData().toString() : QString();
    return value.isEmpty() ? All : value;
}

// An index below 0, with no button chosen, counts as "全部".
int TProductFilterPanel::Homemade() const { return std::max(0, QHomemadeMark->ItemIndex()); }

// Joins the terms with AND and returns an empty string when nothing is restricted. The depot is
// not part of it; its owner hears of it through depotChanged and reads it with ChoiceOf.
QString TProductFilterPanel::RowFilter() const
{
    QStringList parts;
    // An unclassified product has no class path.
    if (const QString node = ClassNode(); node == u"-2") parts << QStringLiteral("(NoPath IS NULL OR NoPath = '')");
    else if (node != All) parts << QStringLiteral("NoPath LIKE ") + sql::quotedLiteral(QStringLiteral("*/") + node + QStringLiteral("/*"));
    for (const auto& [box, field] : {std::pair{PPaiBox, "BrdNo"}, {PLeiBox, "BrdClsNo"}, {XLieBox, "PrdCatenaNo"}})
        if (const QString value = ChoiceOf(box); value != All) parts << QString::fromLatin1(field) + QStringLiteral(" = ") + sql::quotedLiteral(value);
    if (const QString model = QPrdSpec->text().trimmed(); !model.isEmpty())
        parts << QStringLiteral("PrdSpec LIKE ") + sql::quotedLiteral(u'*' + model + u'*');
    // Index 1 asks for HomemadeMark = 1 and index 2 for HomemadeMark = 0; index 0 adds no term.
    if (const int made = Homemade(); made > 0) parts << QStringLiteral("HomemadeMark = %1").arg(made == 1 ? 1 : 0);
    return parts.join(QStringLiteral(" AND "));
}

} // namespace orvia::modules::sales
