/*
 * Shows a stored report from its saved document and runs no query of its own. A file or a byte
 * container is turned into text, and LoadDocument checks that text and builds the view in a fixed
 * order: titles, pages, conditions, totals, rows, stored group values, columns, maker and time.
 * The group tree is rebuilt from the rows first, and the stored aggregates are then laid over the
 * computed ones, so the page shows the figures that were saved. The page kind is read in the
 * constructor because CreatePages needs it before any document is loaded.
 */
#include "framework/forms/reports/TvqReportViewForm.h"

#include "framework/common/DateRoutines.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/reports/ReportDocumentXml.h"
#include "framework/forms/reports/TConditionForm.h"
#include "framework/reports/ReportContainer.h"
#include "framework/reports/ReportRecordNode.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>

namespace orvia {

namespace {

// LoadDocument refuses a document that lacks one of these parts, which is why it can dereference
// the result of Child for them without a test.
const QStringList RequiredParts{QStringLiteral("Title"),      QStringLiteral("Page"),      QStringLiteral("Filte"),
                                QStringLiteral("Total"),      QStringLiteral("DetailData"), QStringLiteral("GroupData"),
                                QStringLiteral("VisibleCol"), QStringLiteral("ExtraInf")};

// The kind of the document's active page: 1 a formatted page, else 0.
int activePageKind(const TXmlNode& doc)
{
    // With several active pages the last one decides; with no Page part or no active page the kind
    // stays 0.
    int kind = 0;
    if (const TXmlNode* pages = doc.Child(QStringLiteral("Page")))
        for (const auto& page : pages->Children)
            if (ReadDocumentBool(page->Attr(QStringLiteral("Active"))))
                kind = page->Attr(QStringLiteral("ReportType")) == u"1" ? 1 : 0;
    return kind;
}

// A stored value in the type the rebuilt tree gave it; text that is no number stays text.
Variant storedValue(const QString& text, const Variant& computed)
{
    // The computed value decides the conversion, so a stored "12" becomes a double over a double
    // and stays text over a string. Types not listed here, a null among them, go through currency.
    try {
        switch (computed.type()) {
        case VarType::Double:
            return Variant(text).toDouble();
        case VarType::Integer:
        case VarType::SmallInt:
        case VarType::Int64:
            return Variant(text).toInt64();
        case VarType::String:
            return Variant(text);
        default:
            return Variant(text).toCurrency();
        }
    } catch (const std::exception&) {
        return Variant(text);
    }
}

// Overwrites the node's computed values with the attributes value0, value1 and so on, FLen of
// them. A missing FLen reads as 0 and changes nothing; the value list is widened when too short
// but not cut when longer. Empty text is stored as null.
void restoreValues(TGroupNode& node, const TXmlNode& element)
{
    const int n = element.Attr(QStringLiteral("FLen")).toInt();
    if (int(node.Values.size()) < n)
        node.SetValueCount(n);
    for (int i = 0; i < n; ++i) {
        const QString text = element.Attr(QStringLiteral("value%1").arg(i));
        SetNodeValue(node, i, text.isEmpty() ? Variant::null() : storedValue(text, node.GetValue(i)));
    }
}

// Matches stored groups to rebuilt ones by FKey, level by level. A stored group with no match is
// skipped together with everything below it, and a rebuilt group that the document lacks keeps its
// computed values.
void restoreChildren(TGroupNode& node, const TXmlNode& element)
{
    for (const auto& child : element.Children) {
        if (child->Attr(QStringLiteral("Class")).compare(QStringLiteral("TGroupNode"), Qt::CaseInsensitive) != 0)
            continue;
        const QString key = child->Attr(QStringLiteral("FKey"));
        TGroupNode* group = node.ChildIndex.Find(key);
        if (!group)
            continue;
        // The stored order: each matched group moves to the front of its parent's keys.
        std::vector<TChildIndex::Entry> entries{{key, group}};
        // The other keys follow in the order they had. Stored siblings A, B, C therefore end as C,
        // B, A, ahead of the groups that matched nothing.
        for (int i = 0; i < node.ChildIndex.Count(); ++i)
            if (node.ChildIndex.Node(i) != group)
                entries.push_back({node.ChildIndex.Key(i), node.ChildIndex.Node(i)});
        node.ChildIndex.Assign(std::move(entries));
        restoreValues(*group, *child);
        restoreChildren(*group, *child);
    }
}

} // namespace

// Reads only the page kind here; the same container must be passed again to LoadFromStream to be
// shown. Bytes that cannot be read leave the kind at 0 and the form still opens.
TvqReportViewForm::TvqReportViewForm(const QByteArray& container, QWidget* parent) : TvqReportFormExtend(parent)
{
    setObjectName(QStringLiteral("vqReportViewForm"));
    PlainView = true;
    if (!container.isEmpty()) {
        try {
            PageKind = activePageKind(*ParseReportDocument(ReadReportDocument(container)));
        } catch (const std::exception&) {
            PageKind = 0; // the load that follows says what is wrong
        }
    }
    TAction* recollect = actListReport->addAction(QStringLiteral("ActionReCol"), QStringLiteral("重新汇总"));
    // Rebuilds the pages from the rows. The handler does not call restoreGroupValues, so the
    // stored aggregates are not laid over the tree again.
    recollect->OnExecute = [this](TAction*) {
        if (!Pages || !ReportMade)
            return;
        Pages->RebuildPages();
        if (TReportRecordNode* node = Pages->GetActiveNode(); node && node->Root())
            node->ShowPage();
    };
    TAction* fromFile = actListReport->addAction(QStringLiteral("ActionLoadFromFile"), QStringLiteral("从文件载入"), -1);
    fromFile->OnExecute = [this](TAction*) { ActionLoadFromFileExecute(); };
    TAction* condition = actListReport->addAction(QStringLiteral("ActionCondition"), QStringLiteral("查看制表条件"));
    condition->OnExecute = [this](TAction*) { ActionConditionExecute(); };
    // Stays hidden until LoadDocument has run to its end, since before that there are no stored
    // conditions to look at.
    condition->setVisible(false);
    auto* make = new QMenu(this);
    make->setObjectName(QStringLiteral("PopupMenuMake"));
    make->addAction(recollect);
    make->addAction(fromFile);
    auto* conditions = new QMenu(this);
    conditions->setObjectName(QStringLiteral("PopupMenuContion"));
    conditions->addAction(condition);
    ReportList->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point arrives in viewport coordinates, so it is mapped through the viewport and not
    // through the list itself.
    connect(ReportList, &QWidget::customContextMenuRequested, this,
            [this, conditions](const QPoint& at) { conditions->popup(ReportList->viewport()->mapToGlobal(at)); });
}

void TvqReportViewForm::CreatePages()
{
    TvqReportFormExtend::CreatePages();
    Pages->AddPage(QStringLiteral("全部"), QString(), PageKind);
}

// The action is enabled after the base class has run, so it ends up enabled whatever state the
// base left it in.
void TvqReportViewForm::FormShow()
{
    TvqReportFormExtend::FormShow();
    Action(QStringLiteral("ActionLoadFromFile"))->setEnabled(true);
}

// Later calls return the same window, so the conditions that LoadDocument rebuilt are the ones
// ActionConditionExecute opens.
TConditionForm* TvqReportViewForm::Conditions()
{
    if (!m_conditions)
        m_conditions = new TConditionForm(this);
    return m_conditions;
}

void TvqReportViewForm::ActionConditionExecute() { Conditions()->ShowModal(); }

void TvqReportViewForm::ActionLoadFromFileExecute()
{
    const QString file = AskOpenFileName ? AskOpenFileName(this)
                                         : QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.repo"));
    // A cancelled dialog gives an empty name, and the shown report stays.
    if (file.isEmpty())
        return;
    try {
        LoadFromFile(file);
    } catch (const std::exception& e) {
        ShowMsgBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK, 0);
    }
}

void TvqReportViewForm::LoadFromFile(const QString& fileName)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor takes the wait cursor off on a throw as well. It runs during unwinding,
    // before the handler in ActionLoadFromFileExecute opens its message box.
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("不能打开文件“%1”：%2").arg(fileName, file.errorString()));
    LoadFromStream(file.readAll());
}

void TvqReportViewForm::LoadFromStream(const QByteArray& container)
{
    // A report the store no longer has comes as no bytes: nothing to show.
    if (!container.isEmpty())
        LoadDocument(ReadReportDocument(container));
}

// Pages is used without a test, so the pages must have been created before a document is loaded.
// An exception part way leaves the steps already done in place.
void TvqReportViewForm::LoadDocument(const QString& text)
{
    if (text.isEmpty())
        return;
    pnlClient->show();
    const std::unique_ptr<TXmlNode> doc = ParseReportDocument(text);
    // The parts are checked before titles, pages or totals are touched, so an incomplete document
    // fails ahead of those changes.
    for (const QString& part : RequiredParts)
        if (!doc->Child(part))
            throw Exception(QStringLiteral("报表数据不完整，缺少“%1”，不能显示").arg(part));

    const TXmlNode& title = *doc->Child(QStringLiteral("Title"));
    LogBlKindNo = title.Attr(QStringLiteral("BlKindNo"));
    StoredTitle = title.Text;
    ReportCaption = title.Attr(QStringLiteral("BlKindName"));
    // A name already set wins over the title in the document.
    if (SavedReportName.isEmpty())
        SavedReportName = StoredTitle;
    setCaption(SavedReportName);

    // Only active pages get a tab, added behind the one CreatePages made; that first tab is then
    // selected again.
    for (const auto& page : doc->Child(QStringLiteral("Page"))->Children)
        if (ReadDocumentBool(page->Attr(QStringLiteral("Active"))))
            Pages->AddPage(page->Text, page->Attr(QStringLiteral("FilterCondition")), page->Attr(QStringLiteral("ReportType")) == u"1" ? 1 : 0);
    TabControl1->setCurrentIndex(0); // the page "全部"

    pcTop->hide();
    PanelRefresh->hide();
    if (ConditionHost)
        ConditionHost->hide();
    VQ_2_pnlQueryCondition->hide();
    if (TopStrip)
        TopStrip->hide();

    // The conditions are stored under the object name of TabSheet1, so renaming that widget would
    // make stored conditions unfindable. A document without that entry just skips this step.
    const TXmlNode& filters = *doc->Child(QStringLiteral("Filte"));
    if (const TXmlNode* page = filters.Child(TabSheet1->objectName())) {
        ConditionHostHeight = page->Attr(QStringLiteral("Height")).toInt();
        TabSheet1->setEnabled(false);
        Conditions()->RebuildConditions(*page);
    }

    // Cleared first so that a second load does not add to the totals of the first. Class names are
    // compared in lower case, and an unknown class is passed over.
    TotalItems.Clear();
    for (const auto& total : doc->Child(QStringLiteral("Total"))->Children) {
        const QString cls = total->Attr(QStringLiteral("ClassType")).toLower();
        const QString field = total->Attr(QStringLiteral("EffectField"));
        const bool checkIfsum = ReadDocumentBool(total->Attr(QStringLiteral("CheckIfsum")));
        if (cls == u"tsumvariant")
            TotalItems.Add<TSumVariant>(field);
        else if (cls == u"tdownvariant")
            TotalItems.Add<TDownVariant>(field, QString(), checkIfsum);
        else if (cls == u"tdownbeginvariant")
            TotalItems.Add<TDownBeginVariant>(field, checkIfsum);
        else if (cls == u"tdivisionvariant")
            TotalItems.Add<TDivisionVariant>(field, total->Attr(QStringLiteral("NumField")), total->Attr(QStringLiteral("SumField")));
    }

    // Override cursors form a stack, so this one and the one from LoadFromFile are each popped by
    // their own guard.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    LoadStoredRows(*doc);
    TabControl1->hide();
    // Stored group values apply only to page kind 0. They go in before ShowPage so that the page
    // is drawn with them and not with the recomputed figures.
    if (PageKind == 0 && ReportMade) {
        restoreGroupValues(*doc->Child(QStringLiteral("GroupData")));
        if (TReportRecordNode* node = Pages->GetActiveNode(); node && node->Root())
            node->ShowPage();
    }
    RestoreStoredColumns(*doc->Child(QStringLiteral("VisibleCol")));

    const TXmlNode& extra = *doc->Child(QStringLiteral("ExtraInf"));
    MakerName = extra.Attr(QStringLiteral("RecManName"));
    const QString made = extra.Attr(QStringLiteral("RecDataTime"));
    MakeTime = QDateTime::fromString(made, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // A value holding only a date fails the first format and is read as midnight of that day; text
    // that fits neither format leaves MakeTime invalid.
    if (!MakeTime.isValid())
        MakeTime = QDateTime(QDate::fromString(made, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    StoredReportMaker = MakerName;
    StoredReportDate = MakeTime.date();
    Action(QStringLiteral("ActionCondition"))->setVisible(true);
    StartColumnWidthTimer();
}

// The first child of the part stands for the root, and its descendants are matched by key. Without
// a root or stored groups the computed values remain.
void TvqReportViewForm::restoreGroupValues(const TXmlNode& groupData)
{
    TReportRecordNode* node = Pages->GetActiveNode();
    TGroupNode* root = node ? node->Root() : nullptr;
    if (!root || groupData.Children.empty())
        return;
    const TXmlNode& top = *groupData.Children.front();
    restoreValues(*root, top);
    restoreChildren(*root, top);
    // Rebuilt last, because restoreChildren has changed the order of the keys.
    node->BuildVisibleList();
}

} // namespace orvia
