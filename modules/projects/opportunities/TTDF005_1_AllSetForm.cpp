/*
 * Lets the operator pick fields per grid on tabbed pages and stores the result. The chooser reads
 * the stored choices once, then builds a page for the list and one for each extension grid, each
 * filled from the schema's columns of its view. A page's object name is its grid's mark, and that
 * mark ties together the stored choice, the page lookup and what is written back. Confirming
 * collects all pages and writes them in a single call.
 */
#include "modules/projects/opportunities/TTDF005_1_AllSetForm.h"

#include "database/schema/Schema.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvia::modules::projects {

TTDF005_1_SetForm::TTDF005_1_SetForm(QWidget* parent) : TDialogFilterDataSet(parent)
{
    setObjectName(QStringLiteral("TDF005_1_SetForm"));
    setCaption(QStringLiteral("细表字段选择窗"));
    UnionPanel = new QWidget(this);
    auto* line = new QHBoxLayout(UnionPanel);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new QLabel(QStringLiteral("是否合并字段："), UnionPanel));
    IfUnion = new QCheckBox(UnionPanel);
    IfUnion->setObjectName(QStringLiteral("IfUnion"));
    line->addWidget(IfUnion);
    BottomRow()->insertWidget(0, UnionPanel);
    // Embedded in the chooser, which has the buttons.
    BitBtn1->hide();
    btnCancel->hide();
    AllowFields = true;
}

// Items are added in two passes: first the unchosen columns in schema order, then the chosen ones
// in the order of `chosen`. With columns A, B, C and chosen C, A, the left side offers B and the
// right side shows C, A. A chosen name that the view lacks, or that is not on offer, is dropped
// and so is absent from the next stored choice.
void TTDF005_1_SetForm::LoadFromView(const QString& view, const QStringList& chosen, const QStringList& excluded)
{
    static const QStringList system = {QStringLiteral("ROWNO"), QStringLiteral("VQRESULTMARK"), QStringLiteral("MARK"),
                                       QStringLiteral("CHECK"), QStringLiteral("MASTERMARK")};
    m_items.Clear();
    const schema::Table* table = schema::Schema::accountSet().table(view);
    if (!table) return;
    // The system names are held in upper case, hence toUpper(); both passes use this test, so a
    // system or excluded column can't return through a stored choice.
    const auto offered = [&](const schema::Column& c) {
        return !c.caption.isEmpty() && !system.contains(c.name.toUpper()) && !excluded.contains(c.name, Qt::CaseInsensitive);
    };
    for (const schema::Column& c : table->columns) {
        if (!offered(c) || chosen.contains(c.name, Qt::CaseInsensitive)) continue;
        TSelectItem& item = m_items.Add();
        item.Caption = c.caption;
        item.FieldName = c.name;
    }
    for (const QString& name : chosen)
        for (const schema::Column& c : table->columns)
            if (c.name.compare(name, Qt::CaseInsensitive) == 0 && offered(c)) {
                TSelectItem& item = m_items.Add();
                item.Caption = c.caption;
                item.FieldName = c.name;
                item.SetSelected(true);
            }
    fillLists();
}

QStringList TTDF005_1_SetForm::ChosenFields() const
{
    QStringList out;
    // The cast is needed because SelectedItems() is called on a member that is const here; the
    // names keep the order it gives.
    for (TSelectItem* item : const_cast<TSelectItems&>(m_items).SelectedItems()) out << item->FieldName;
    return out;
}

// The extension is kept by reference and used again on confirming, so it must outlive the dialog.
TTDF005_1_AllSetForm::TTDF005_1_AllSetForm(TOpportunityExtension& extension, QStringList extendedColumns, int rowHeight, QWidget* parent)
    : TvqDialog(parent), m_extension(extension), m_extendedColumns(std::move(extendedColumns))
{
    setObjectName(QStringLiteral("TDF005_1_AllSetForm"));
    setWindowTitle(QStringLiteral("字段选择窗"));
    LabelCaption()->setText(QStringLiteral("字段选择窗"));
    SetModalSize(QPoint(640, 520));
    // Must come before the AddGridPage calls below, which look up their preselection in m_stored.
    m_stored = m_extension.ReadChoices();
    auto* body = new QVBoxLayout(ClientArea());
    m_pages = new QTabWidget(ClientArea());
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    body->addWidget(m_pages);
    auto* foot = new QFormLayout;
    m_rowHeight = new QComboBox(ClientArea());
    m_rowHeight->setObjectName(QStringLiteral("cbbRowHeight"));
    m_rowHeight->addItem(QStringLiteral("默认行高"), 1);
    for (int i = 2; i <= 10; ++i) m_rowHeight->addItem(QStringLiteral("%1倍行高").arg(i), i);
    // The height is turned into the nearest multiple of 16, held within 1 to 10, then shifted to a
    // zero-based index. A height of 40 gives 2.5, rounded to 3, so index 2; 0 selects the first
    // entry and 200 the last.
    m_rowHeight->setCurrentIndex(std::clamp(int(std::lround(rowHeight / 16.0)), 1, 10) - 1);
    foot->addRow(QStringLiteral("设置表格行高:"), m_rowHeight);
    body->addLayout(foot);
    connect(AddButton(QStringLiteral("btnOK"), QStringLiteral("确认")), &QPushButton::clicked, this, [this] { Confirm(); });
    btnCancel()->setText(QStringLiteral("取消"));
    AddGridPage(QStringLiteral("gridResult"), QStringLiteral("主表"));
    for (const TExtensionGrid& g : ExtensionGrids()) AddGridPage(g.mark, g.caption);
}

void TTDF005_1_AllSetForm::AddGridPage(const QString& mark, const QString& caption)
{
    auto* page = new TTDF005_1_SetForm(m_pages);
    // Page() and Confirm() identify the page by this name, so it has to remain the grid's mark.
    page->setObjectName(mark);
    // Plain widget flags let the dialog sit inside the tab instead of opening as a window of its
    // own.
    page->setWindowFlags(Qt::Widget);
    const auto stored = std::find_if(m_stored.begin(), m_stored.end(), [&](const TExtensionChoice& c) { return c.mark == mark; });
    const QStringList chosen = stored == m_stored.end() ? QStringList() : stored->fields;
    if (mark == u"gridResult") {
        // The list's own columns; the extended ones are chosen on their pages.
        page->UnionPanel->hide();
        page->LoadFromView(QStringLiteral("VDF005_1"), chosen, m_extendedColumns);
    } else {
        // A mark without a stored choice starts with nothing chosen and unmerged; a mark that no
        // extension grid has gives a page without fields.
        const auto grid = std::find_if(ExtensionGrids().begin(), ExtensionGrids().end(), [&](const TExtensionGrid& g) { return g.mark == mark; });
        if (grid != ExtensionGrids().end()) page->LoadFromView(grid->view, chosen);
        page->IfUnion->setChecked(stored != m_stored.end() && stored->merged);
    }
    m_pages->addTab(page, caption);
}

TTDF005_1_SetForm* TTDF005_1_AllSetForm::Page(const QString& mark) const
{
    for (int i = 0; i < m_pages->count(); ++i)
        if (m_pages->widget(i)->objectName() == mark) return qobject_cast<TTDF005_1_SetForm*>(m_pages->widget(i));
    return nullptr;
}

// The combo's data is the factor itself; with no current entry it converts to 0, which is raised
// to 1.
int TTDF005_1_AllSetForm::RowFactor() const { return std::max(1, m_rowHeight->currentData().toInt()); }

void TTDF005_1_AllSetForm::Confirm()
{
    std::vector<TExtensionChoice> choices;
    for (int i = 0; i < m_pages->count(); ++i) {
        auto* page = qobject_cast<TTDF005_1_SetForm*>(m_pages->widget(i));
        if (!page) continue;
        // isVisibleTo() asks whether the panel would show if its page did. Plain isVisible() would
        // be false on every tab not in front and lose those merge marks. The list's page hides the
        // panel, so it is stored as unmerged.
        choices.push_back({page->objectName(), page->ChosenFields(), page->UnionPanel->isVisibleTo(page) && page->IfUnion->isChecked()});
    }
    try {
        m_extension.WriteChoices(choices);
    } catch (const std::exception& e) {
        // A failed write leaves the dialog open with the selections intact, so the operator can
        // try again or cancel.
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONWARNING);
        return;
    }
    // The row height is not among the stored choices; it can be read from RowFactor().
    setModalResult(mrOk);
}

} // namespace orvia::modules::projects
