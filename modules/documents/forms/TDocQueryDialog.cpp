/*
 * Builds the query window's inputs, keeps the dependent ones in step, and turns what is entered
 * into a DocQuery. Ticked catalogues decide which kinds are offered, chosen archive types which
 * archive numbers, and the chosen format which field inputs stand in the side panel. The OK button
 * only ends the dialog with mrYes, so the caller reads the conditions afterwards through Query(),
 * which collects them anew from the controls. The format panel's visibility is itself part of the
 * state: its inputs count as conditions only while it shows.
 */
#include "modules/documents/forms/TDocQueryDialog.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/controls/trees/TTreeSqlSource.h"
#include "framework/data/bills/BillSql.h"
#include "modules/documents/forms/TDocDynamicDefinedControl.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

namespace orvia::modules::documents {

namespace {

// A three-way choice whose item data goes straight into the query through toInt(): -1 for no
// condition, 1 for yes, 0 for no. Choosing "未发布", for instance, makes q.published 0, while "全部"
// makes it -1. The "全部" entry has to stay first, because Clear() resets these boxes to index 0.
QComboBox* stateBox(QWidget* parent, const QString& yes, const QString& no)
{
    auto* box = new QComboBox(parent);
    box->addItem(QStringLiteral("全部"), -1);
    box->addItem(yes, 1);
    box->addItem(no, 0);
    return box;
}

// A missing or blank input gives nullopt, which leaves that end of the date range open; other text
// is left to StoredDate to read.
std::optional<QDate> typedDate(const QLineEdit* edit)
{
    return edit && !edit->text().trimmed().isEmpty() ? StoredDate(edit->text()) : std::nullopt;
}

// The keys a lookup has chosen: one, several, or none.
QStringList chosenKeys(const TvqLookUpComboBox2* box)
{
    const QString value = box->Value();
    // With several keys chosen, Value() holds a marker instead of a key, so it is tested first;
    // otherwise the marker itself would end up in the query as a key.
    if (value == TvqLookUpComboBox2::MultiChoiceKey) return box->ChosenKeys();
    return value.isEmpty() ? QStringList() : QStringList{value};
}

// Skipping empty parts matters when nothing is ticked: splitting an empty text would otherwise
// give a list with one empty path, and fillKinds() would take that for a chosen catalogue.
QStringList checkedPaths(const TvqLookUpTreeView* tree) { return tree->GetCheckedPaths().split(u',', Qt::SkipEmptyParts); }

// The dialog's width without the format panel; ShowFormatPanel() adds the panel's width to it.
constexpr int NarrowWidth = 380;

} // namespace

TDocQueryDialog::TDocQueryDialog(TADOConnection& connection, QWidget* parent) : TvqDialog(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("DocQueryDialog"));
    setCaption(QStringLiteral("文档查询"));
    auto* columns = new QHBoxLayout(ClientArea());
    auto* form = new QFormLayout;
    columns->addLayout(form);
    const auto lookup = [this](const char* name, const char* code) {
        auto* box = new TvqLookUpComboBox2(ClientArea());
        box->setObjectName(QLatin1String(name));
        box->setDispatchCode(QLatin1String(code));
        return box;
    };
    // The ticks are read back as paths rather than ids, so the select behind each tree has to
    // deliver the path column besides id, name and pid.
    const auto tree = [this](const char* name) {
        auto* t = new TvqLookUpTreeView(ClientArea());
        t->setObjectName(QLatin1String(name));
        t->PathField = QStringLiteral("Nopath");
        return t;
    };
    QCatalogNo = tree("QCatalogNo");
    m_catalogRows = new TTreeSqlSource(this);
    m_catalogRows->Connection = &connection;
    SetLookupTreeSQL(*QCatalogNo, *m_catalogRows,
                     QStringLiteral("select Catalogno as id,catalogname as name,ParentCatalogNo as pid,Nopath,CatalogCode from tam006 order by nopath"));
    QPublishDeptNo = tree("QPublishDeptNo");
    m_deptRows = new TTreeSqlSource(this);
    m_deptRows->Connection = &connection;
    SetLookupTreeSQL(*QPublishDeptNo, *m_deptRows, QStringLiteral("select deptno as id,deptnm as name,up as pid,nopath from taf066 order by nopath"));
    TitleEdit = new QLineEdit(ClientArea());
    DocNoEdit = new QLineEdit(ClientArea());
    AttachNameEdit = new QLineEdit(ClientArea());
    KindBox = new QComboBox(ClientArea());
    // Nothing is ticked yet, so this first filling offers the kinds of all catalogues.
    fillKinds({});
    QPublishManNo = lookup("QPublishManNo", "TAF074");
    QReadManNo = lookup("QReadManNo", "TAF074");
    QPigeOnHoleTypeNo = lookup("QPigeOnHoleTypeNo", "TAM018");
    QPigeOnHoleNoNo = lookup("QPigeOnHoleNoNo", "TAM019");
    QPigeOnHoleManNo = lookup("QPigeOnHoleManNo", "TAF074");
    QPointNO = lookup("QPointNO", "TAM016");
    FromEdit = new QLineEdit(ClientArea());
    ToEdit = new QLineEdit(ClientArea());
    for (QLineEdit* e : {FromEdit, ToEdit}) e->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    auto* range = new QHBoxLayout;
    range->addWidget(FromEdit);
    range->addWidget(new QLabel(QStringLiteral("至"), ClientArea()));
    range->addWidget(ToEdit);
    PublishBox = stateBox(ClientArea(), QStringLiteral("已发布"), QStringLiteral("未发布"));
    ShareBox = stateBox(ClientArea(), QStringLiteral("已共享"), QStringLiteral("未共享"));
    UseBox = stateBox(ClientArea(), QStringLiteral("启用"), QStringLiteral("停用"));
    FormatBox = new QComboBox(ClientArea());
    FormatBox->addItem(QStringLiteral("<全  部>"), QString());
    auto formats = bills::openRows(connection, QStringLiteral("SELECT DocFormatKindNo, DocFormatName FROM TAM013 ORDER BY DocFormatKindNo"));
    // The name is shown and the trimmed number kept as item data; SetFormat() finds an entry by
    // comparing that data, and padding would make it miss.
    for (formats->First(); !formats->Eof(); formats->Next()) FormatBox->addItem(formats->Fields(1).AsString(), formats->Fields(0).AsString().trimmed());
    SpBtnExpand = new QToolButton(ClientArea());
    SpBtnExpand->setObjectName(QStringLiteral("SpBtnExpand"));
    SpBtnExpand->setText(QStringLiteral(">>"));
    SpBtnExpand->setToolTip(QStringLiteral("展开其他信息"));
    SpBtnNotExpand = new QToolButton(ClientArea());
    SpBtnNotExpand->setObjectName(QStringLiteral("SpBtnNotExpand"));
    SpBtnNotExpand->setText(QStringLiteral("<<"));
    SpBtnNotExpand->setToolTip(QStringLiteral("隐藏其他信息"));
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(FormatBox, 1);
    formatRow->addWidget(SpBtnExpand);
    formatRow->addWidget(SpBtnNotExpand);
    form->addRow(QStringLiteral("文档目录:"), QCatalogNo);
    form->addRow(QStringLiteral("文档种类:"), KindBox);
    form->addRow(QStringLiteral("标题:"), TitleEdit);
    form->addRow(QStringLiteral("文档编号:"), DocNoEdit);
    form->addRow(QStringLiteral("附件名称:"), AttachNameEdit);
    form->addRow(QStringLiteral("发布部门:"), QPublishDeptNo);
    form->addRow(QStringLiteral("发布人员:"), QPublishManNo);
    form->addRow(QStringLiteral("发布时间:"), range);
    form->addRow(QStringLiteral("查看人:"), QReadManNo);
    form->addRow(QStringLiteral("发布状态:"), PublishBox);
    form->addRow(QStringLiteral("共享状态:"), ShareBox);
    form->addRow(QStringLiteral("启用状态:"), UseBox);
    form->addRow(QStringLiteral("归档类型:"), QPigeOnHoleTypeNo);
    form->addRow(QStringLiteral("归档号:"), QPigeOnHoleNoNo);
    form->addRow(QStringLiteral("归档人:"), QPigeOnHoleManNo);
    form->addRow(QStringLiteral("格式种类:"), formatRow);
    form->addRow(QStringLiteral("结点:"), QPointNO);
    PanelFormatQuery = new QWidget(ClientArea());
    PanelFormatQuery->setObjectName(QStringLiteral("PanelFormatQuery"));
    auto* panelLayout = new QVBoxLayout(PanelFormatQuery);
    m_conditions = new TDocDynamicDefinedControl(PanelFormatQuery, connection);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(m_conditions);
    columns->addWidget(PanelFormatQuery);
    // Connected only after the box is filled and m_conditions exists: adding the first entry
    // already changes the current index, and SetFormat() would then use a null m_conditions.
    connect(FormatBox, &QComboBox::currentIndexChanged, this, [this] {
        // Read before SetFormat(), which may hide the panel. If it was open, showing it again fits
        // the window to the width of the new format's inputs.
        const bool shown = FormatPanelShown();
        SetFormat(FormatBox->currentData().toString());
        if (shown) ShowFormatPanel(true);
    });
    connect(QCatalogNo, &TvqLookUpTreeView::checksChanged, this, [this] { FilterKindsByCatalogue(); });
    // The archive numbers offered are those of the chosen types.
    connect(QPigeOnHoleTypeNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        QStringList terms;
        for (const QString& type : chosenKeys(QPigeOnHoleTypeNo)) terms << QStringLiteral(" PigeOnHoleTypeNo = %1 ").arg(sql::quotedLiteral(type));
        QPigeOnHoleNoNo->setFilter(terms.join(QStringLiteral(" or ")));
        // Without a chosen type the filter is switched off and numbers of all types are offered.
        // With two types the terms are joined by "or", so a number of either one passes.
        QPigeOnHoleNoNo->setFiltered(!terms.isEmpty());
        // The number chosen so far may belong to a type that is no longer chosen, so it is dropped
        // on each change of type.
        QPigeOnHoleNoNo->SetValue(QString());
    });
    connect(SpBtnExpand, &QToolButton::clicked, this, [this] { ShowFormatPanel(true); });
    connect(SpBtnNotExpand, &QToolButton::clicked, this, [this] { ShowFormatPanel(false); });
    QPushButton* clear = AddButton(QStringLiteral("btnClear"), QStringLiteral("清空查询条件"));
    QPushButton* ok = AddButton(QStringLiteral("btnYes"), QStringLiteral("确定"));
    connect(clear, &QPushButton::clicked, this, [this] { Clear(); });
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrYes); });
    // The starting state: panel hidden, only ">>" offered, narrow width. Hiding needs no format,
    // so no message comes up here.
    ShowFormatPanel(false);
    UseBox->setCurrentIndex(1); // in use, until cleared
}

void TDocQueryDialog::Clear()
{
    // Filing, format, node and the format's inputs keep their values.
    QCatalogNo->ClearChecks();
    // With the ticks gone this brings back all kinds but would keep the chosen one; the reset of
    // KindBox further down is what drops it.
    FilterKindsByCatalogue();
    QPublishDeptNo->ClearChecks();
    for (QLineEdit* e : {TitleEdit, DocNoEdit, AttachNameEdit, FromEdit, ToEdit}) e->clear();
    // Index 0 is the entry without a condition in each of these boxes. UseBox therefore goes to
    // "全部" as well, not back to the "启用" the dialog opens with.
    for (QComboBox* b : {KindBox, PublishBox, ShareBox, UseBox}) b->setCurrentIndex(0);
    QPublishManNo->SetValue(QString());
    QReadManNo->SetValue(QString());
}

// Refills the kinds, limited to catalogues under the given paths, or all of them for an empty
// list. The choice survives only in the unlimited case: ticking a catalogue always sets the box
// back to "<全  部>", even if the chosen kind lies under it.
void TDocQueryDialog::fillKinds(const QStringList& catalogPaths)
{
    // Taken before clear(), which would lose it.
    const QString kept = KindBox->currentData().toString();
    const QSignalBlocker quiet(KindBox);
    KindBox->clear();
    KindBox->addItem(QStringLiteral("<全  部>"), QString());
    // The builder writes into this condition, so the arguments belonging to the text from
    // underPaths() are found in within.args when the rows are opened. Without paths it stays
    // empty, as the select then has no parameters.
    DocCondition within;
    DocConditionBuilder b(within);
    QString sql = QStringLiteral("SELECT K.KindNo, K.KindName FROM TAM001 K");
    if (!catalogPaths.isEmpty())
        sql += QStringLiteral(" JOIN TAM006 C ON C.CatalogNo = K.AscrpCatalogNo WHERE ") + b.underPaths(QStringLiteral("C.NoPath"), catalogPaths);
    auto kinds = bills::openRows(m_connection, sql + QStringLiteral(" ORDER BY K.KindNo"), within.args);
    for (kinds->First(); !kinds->Eof(); kinds->Next()) KindBox->addItem(kinds->Fields(1).AsString(), kinds->Fields(0).AsString().trimmed());
    // findData() gives -1 for a kind that is gone, which max() turns into 0, the "<全  部>" entry.
    KindBox->setCurrentIndex(catalogPaths.isEmpty() ? std::max(0, KindBox->findData(kept)) : 0);
}

void TDocQueryDialog::FilterKindsByCatalogue() { fillKinds(checkedPaths(QCatalogNo)); }

// Asks for isHidden() and not isVisible(), since the latter is also false while the dialog itself
// is not on screen; a panel opened beforehand counts as shown.
bool TDocQueryDialog::FormatPanelShown() const { return !PanelFormatQuery->isHidden(); }

// Opens or closes the panel and fits the window to it. Opening without a format (empty or "0")
// only shows a message and changes nothing; closing works in any case.
void TDocQueryDialog::ShowFormatPanel(bool on)
{
    const QString format = FormatBox->currentData().toString();
    if (on && (format.isEmpty() || format == u"0")) {
        messageBox(this, QStringLiteral("请先选择一个格式种类"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    PanelFormatQuery->setVisible(on);
    SpBtnExpand->setVisible(!on);
    SpBtnNotExpand->setVisible(on);
    // With a ContentWidth of 300, SetFormat() fixes the panel at 330, so the open dialog is set to
    // 380 + 330 = 710. The line below then centres it across the screen and keeps its height on
    // it: on a width of 1920 it moves to x = 605.
    resize(on ? NarrowWidth + PanelFormatQuery->width() : NarrowWidth, height());
    if (const QScreen* s = screen()) move((s->availableGeometry().width() - width()) / 2, y());
}

// Reached from the format box's own change, where the box already stands right, and from callers
// giving a number. For the latter the box is moved with its signals blocked, or its handler would
// call this method a second time.
void TDocQueryDialog::SetFormat(const QString& formatNo)
{
    if (FormatBox->currentData().toString() != formatNo) {
        const QSignalBlocker quiet(FormatBox);
        FormatBox->setCurrentIndex(std::max(0, FormatBox->findData(formatNo)));
    }
    m_conditions->SetFormatNo(formatNo == u"0" ? QString() : formatNo);
    m_conditions->BuildConditionPanel();
    // Measured after the inputs have been built for the new format, with 30 pixels to spare.
    PanelFormatQuery->setFixedWidth(m_conditions->ContentWidth + 30);
    // Without a format there are no inputs to show, so the panel closes here directly. For a real
    // format the visibility stays as it was; opening is left to ShowFormatPanel().
    if (formatNo.isEmpty() || formatNo == u"0") {
        PanelFormatQuery->hide();
        SpBtnExpand->show();
        SpBtnNotExpand->hide();
    }
}

// Finds an input by its object name, so the prefixes must stay the same as those
// TDocDynamicDefinedControl gives its inputs. Field "12" with part "from" looks for
// "awwDBDateTimePicker_12", with "to" for "awwDBDateTimePicker2_12", and with any other part for
// "awwDBEdit_12". The result is null if there is no such input.
QLineEdit* TDocQueryDialog::FieldInput(const QString& fieldNo, const char* part) const
{
    const QString name = qstrcmp(part, "from") == 0 ? QStringLiteral("awwDBDateTimePicker_")
                         : qstrcmp(part, "to") == 0 ? QStringLiteral("awwDBDateTimePicker2_")
                                                    : QStringLiteral("awwDBEdit_");
    return m_conditions->BasePanel()->findChild<QLineEdit*>(name + fieldNo);
}

DocQuery TDocQueryDialog::Query() const
{
    DocQuery q;
    q.title = TitleEdit->text();
    q.docNo = DocNoEdit->text();
    q.attachName = AttachNameEdit->text();
    q.kindNo = KindBox->currentData().toString();
    q.catalogPaths = checkedPaths(QCatalogNo);
    q.publishDeptPaths = checkedPaths(QPublishDeptNo);
    q.publishManNos = chosenKeys(QPublishManNo);
    q.readManNos = chosenKeys(QReadManNo);
    q.archiveTypes = chosenKeys(QPigeOnHoleTypeNo);
    q.archiveNos = chosenKeys(QPigeOnHoleNoNo);
    q.archiveMen = chosenKeys(QPigeOnHoleManNo);
    q.points = chosenKeys(QPointNO);
    q.publishedFrom = typedDate(FromEdit);
    q.publishedTo = typedDate(ToEdit);
    q.published = PublishBox->currentData().toInt();
    q.shared = ShareBox->currentData().toInt();
    q.inUse = UseBox->currentData().toInt();
    q.formatNo = FormatBox->currentData().toString();
    // The format number above goes into the query even with the panel closed; values typed into a
    // closed panel are kept there but do not narrow the list.
    if (FormatPanelShown()) q.fields = m_conditions->BuildCondition();
    return q;
}

} // namespace orvia::modules::documents
