/*
 * Searches the help topics in the database for a typed text and narrows the hits on screen without
 * a new query. ActSearchExecute fills m_topics, and applyFilter derives m_shown from it, a list of
 * indexes whose positions match the grid rows. A grid row must therefore go through m_shown to
 * reach its topic, as the tooltip and OpenRow do. Opening a row hands the topic to the navigation
 * handler and ends the window.
 */
#include "modules/help/TVqHelpSearchForm.h"

#include "framework/common/TextSearchConditions.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/SystemSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/help/HelpItems.h"
#include "modules/help/THintDBEdit.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace orvia::help {

TVqHelpSearchForm::TVqHelpSearchForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("VqHelpSearchForm"));
    setCaption(QStringLiteral("帮助搜索"));
    resize(640, 460);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    QSearchText = new THintDBEdit(this);
    QSearchText->setObjectName(QStringLiteral("QSearchText"));
    QSearchText->NullText = QStringLiteral("请输入搜索信息");
    bar->addWidget(QSearchText, 1);
    CheckObject = new QCheckBox(QStringLiteral("对象"), this);
    CheckFlow = new QCheckBox(QStringLiteral("流程"), this);
    CheckObject->setChecked(true);
    CheckFlow->setChecked(true);
    bar->addWidget(CheckObject);
    bar->addWidget(CheckFlow);
    BtnSearch = new QPushButton(QStringLiteral(" 搜 索"), this);
    bar->addWidget(BtnSearch);
    layout->addLayout(bar);
    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("过滤:"), this));
    QFilter = new QLineEdit(this);
    QFilter->setObjectName(QStringLiteral("QFilter"));
    filter->addWidget(QFilter, 1);
    layout->addLayout(filter);
    GridResult = new QTableWidget(0, 2, this);
    GridResult->setObjectName(QStringLiteral("GridResult"));
    GridResult->setHorizontalHeaderLabels({QStringLiteral("类型"), QStringLiteral("内容")});
    GridResult->horizontalHeader()->setStretchLastSection(true);
    GridResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridResult->verticalHeader()->hide();
    layout->addWidget(GridResult, 1);

    // The type boxes only mean something while flows are in use.
    const bool flows = IsFlowFunctionOn();
    // Hidden boxes stay checked, and two checked boxes exclude nothing, so the filter keeps every
    // type while flows are off.
    CheckObject->setVisible(flows);
    CheckFlow->setVisible(flows);
    connect(BtnSearch, &QPushButton::clicked, this, [this] { ActSearchExecute(); });
    connect(QSearchText, &QLineEdit::returnPressed, this, [this] { ActSearchExecute(); });
    connect(QFilter, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    connect(CheckObject, &QCheckBox::toggled, this, [this] { applyFilter(); });
    connect(CheckFlow, &QCheckBox::toggled, this, [this] { applyFilter(); });
    connect(GridResult, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OpenRow(row); });
    // The signal can arrive with row -1, when no cell is current, or while applyFilter is changing
    // the row count. The range test covers both before m_shown is read.
    connect(GridResult, &QTableWidget::currentCellChanged, this, [this](int row) {
        GridResult->setToolTip(row >= 0 && row < m_shown.size() ? m_topics[m_shown[row]].searchText : QString());
    });
}

// Skips the query only if the text was the last one searched and the box still holds it. After a
// search for "abc" and an edit to "abd", asking for "abc" searches again.
void TVqHelpSearchForm::SetSearchText(const QString& text)
{
    if (text == m_searched && text == QSearchText->text().trimmed()) return;
    QSearchText->setText(text);
    ActSearchExecute();
}

// Blank input or a missing data module returns before anything is cleared, so the earlier hits
// stay. LikeContainsPattern works together with the ESCAPE clause, whose doubled backslash in the
// source is a single one in the SQL.
void TVqHelpSearchForm::ActSearchExecute()
{
    const QString text = QSearchText->text().trimmed();
    if (text.isEmpty()) {
        MessageBox(this, QStringLiteral("请输入搜索信息。"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!dm) return;
    // The typed text is a value of the query, never part of its text.
    auto rows = bills::openRows(dm->DBConn,
                                QStringLiteral("SELECT TypeNo, TypeName, SearchType, SearchNo, SearchText, SearchName FROM VAF301_02 "
                                               "WHERE SearchText LIKE :Text ESCAPE '\\' ORDER BY TypeNo, ListSn1, ListSn2, ListSn3, ListSn"),
                                {{QStringLiteral("Text"), Variant(LikeContainsPattern(text))}});
    // From here until applyFilter runs, m_shown still holds indexes of the old list, so nothing
    // may read rows in between.
    m_topics.clear();
    for (rows->First(); !rows->Eof(); rows->Next())
        m_topics.append({rows->FieldByName(QStringLiteral("TypeNo")).AsInteger(), FieldText(*rows, "TypeName"),
                         FieldText(*rows, "SearchType"), FieldText(*rows, "SearchNo"), FieldText(*rows, "SearchText"),
                         FieldText(*rows, "SearchName")});
    m_searched = text;
    ++m_searches;
    applyFilter();
}

// Rebuilds m_shown and the grid from the loaded topics. The indexes are added in ascending order,
// which keeps the order of the query.
void TVqHelpSearchForm::applyFilter()
{
    const bool objects = CheckObject->isChecked();
    const bool flows = CheckFlow->isChecked();
    const QString q = QFilter->text().trimmed();
    m_shown.clear();
    for (qsizetype i = 0; i < m_topics.size(); ++i) {
        const Topic& t = m_topics[i];
        // One box alone narrows to its type; both or neither keep every type.
        if (objects != flows && t.typeNo != (objects ? 1 : 2)) continue;
        // A topic stays if either its type name or its text contains the filter. The comparison is
        // case-sensitive: "abc" does not find "ABC".
        if (!q.isEmpty() && !t.typeName.contains(q) && !t.searchText.contains(q)) continue;
        m_shown << int(i);
    }
    // The row count comes first because setItem needs an existing row. The table owns the items
    // and deletes those it replaces.
    GridResult->setRowCount(int(m_shown.size()));
    for (qsizetype r = 0; r < m_shown.size(); ++r) {
        const Topic& t = m_topics[m_shown[r]];
        GridResult->setItem(int(r), 0, new QTableWidgetItem(t.typeName));
        GridResult->setItem(int(r), 1, new QTableWidgetItem(t.searchText));
    }
    if (m_shown.isEmpty()) GridResult->setToolTip(QString());
}

// Gives the filtered rows in grid order, each as type name, a bar and the text.
QStringList TVqHelpSearchForm::ShownRows() const
{
    QStringList out;
    for (int i : m_shown) out << m_topics[i].typeName + u'|' + m_topics[i].searchText;
    return out;
}

// Without a handler, or with a search type other than the three below, nothing happens and the
// window stays open. Type "Object" with number "12" calls the handler with kind 2 and code "12".
void TVqHelpSearchForm::OpenRow(int row)
{
    if (row < 0 || row >= m_shown.size() || !m_navigate) return;
    const Topic& t = m_topics[m_shown[row]];
    int kind = -1;
    if (t.searchType == QLatin1String("Prd")) kind = 0;
    else if (t.searchType == QLatin1String("Sys")) kind = 1;
    else if (t.searchType == QLatin1String("Object")) kind = 2;
    if (kind < 0) return;
    m_navigate(kind, t.searchNo, t.searchName);
    // A modal run is ended through its result; otherwise the window is simply closed.
    if (isModalRunning()) setModalResult(mrOk);
    else close();
}

} // namespace orvia::help
