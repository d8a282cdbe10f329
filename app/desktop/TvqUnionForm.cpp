/*
 * Lays out a strip of clickable steps, one per top system kept, and below it the menu entries of
 * the selected step. LoadPage opens the three caller-supplied queries into data sets that are
 * kept, rereads the done marks and rebuilds the strip; rebuilding ends in StepLabelClick, which
 * decides whether modules or the finishing panel show. Clicking an entry opens a pop-up, and a
 * changed mark leads back to LoadPage. The query texts must be set before the first load. The
 * scans share the cursors of the three data sets, so a loop over one must not call a method that
 * scans the same one.
 */
#include "app/desktop/TvqUnionForm.h"

#include "app/desktop/TvqUnionPopupForm.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia {

namespace {
// The LoginID that SBtnSetAllFinishClick demands before it marks the whole wizard as done.
constexpr int SuperUser = 1;
// Serves as both object name and Tag of the last step. It begins with "NaviC", so StepLabels finds
// it together with the system steps.
const char* const FinishStep = "NaviCFin";

// A step of the wizard's strip: a label that answers a click.
class TStepLabel : public QLabel {
public:
    // The handler receives the label itself, so one function can serve every step and read the
    // step's data from the label's properties.
    TStepLabel(const QString& text, QWidget* parent, std::function<void(QLabel*)> click)
        : QLabel(text, parent), m_click(std::move(click))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Reacts to the press, not the release, and to the left button alone; an empty handler makes
    // the label inert.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && m_click) m_click(this);
    }

private:
    std::function<void(QLabel*)> m_click;
};

// Trimming lets numbers from different queries be compared with == even if a column comes back
// padded with blanks.
QString text(TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

void colour(QLabel* label, const char* css) { label->setStyleSheet(QStringLiteral("color:%1;").arg(QString::fromLatin1(css))); }
} // namespace

// Creates the parts that stay for the life of the form. m_steps and m_root start empty and are
// filled by LoadPage; m_root and PanSetAllFinish share one scrolled page, and StepLabelClick shows
// one or the other.
TvqUnionForm::TvqUnionForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("vqUnionForm"));
    setCaption(QStringLiteral("集成界面"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_icon = new QWidget(ClientArea());
    m_icon->setObjectName(QStringLiteral("pnlIcon"));
    m_icon->setStyleSheet(QStringLiteral("#pnlIcon{background:white;border-bottom:1px solid #9bb1d6;}"));
    auto* icon = new QVBoxLayout(m_icon);
    auto* head = new QHBoxLayout;
    auto* label1 = new QLabel(QStringLiteral("实施向导"), m_icon);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setStyleSheet(QStringLiteral("font-size:15pt;font-weight:bold;color:#1d3f7a;"));
    auto* label2 = new QLabel(QStringLiteral("引导您完成系统的实施"), m_icon);
    label2->setObjectName(QStringLiteral("Label2"));
    head->addWidget(label1);
    head->addWidget(label2);
    head->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("关闭"), m_icon);
    close->setObjectName(QStringLiteral("BtnClose"));
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });
    head->addWidget(close);
    icon->addLayout(head);
    m_steps = new QWidget(m_icon);
    m_steps->setObjectName(QStringLiteral("StepStrip"));
    auto* steps = new QHBoxLayout(m_steps);
    steps->setContentsMargins(0, 6, 0, 0);
    steps->setSpacing(0);
    icon->addWidget(m_steps);
    layout->addWidget(m_icon);

    auto* panBase = new QScrollArea(ClientArea());
    panBase->setObjectName(QStringLiteral("panBase"));
    panBase->setWidgetResizable(true);
    panBase->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget(panBase);
    page->setStyleSheet(QStringLiteral("background:white;"));
    auto* pageLayout = new QVBoxLayout(page);
    m_root = new QWidget(page);
    m_root->setObjectName(QStringLiteral("PanelRoot"));
    m_modules = new QVBoxLayout(m_root);
    m_modules->setAlignment(Qt::AlignTop);
    m_modules->setContentsMargins(0, 0, 0, 0);
    pageLayout->addWidget(m_root);
    PanSetAllFinish = new QWidget(page);
    PanSetAllFinish->setObjectName(QStringLiteral("PanSetAllFinish"));
    auto* finish = new QVBoxLayout(PanSetAllFinish);
    RichEdit1 = new QTextEdit(PanSetAllFinish);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setFrameShape(QFrame::NoFrame);
    finish->addWidget(RichEdit1);
    SBtnSetAllFinish = new QPushButton(QStringLiteral("实施完成"), PanSetAllFinish);
    SBtnSetAllFinish->setObjectName(QStringLiteral("SBtnSetAllFinish"));
    SBtnSetAllFinish->setToolTip(QStringLiteral("将所有对象设置完成"));
    connect(SBtnSetAllFinish, &QPushButton::clicked, this, [this] { SBtnSetAllFinishClick(); });
    finish->addWidget(SBtnSetAllFinish, 0, Qt::AlignHCenter);
    // Hidden until StepLabelClick selects the finishing step.
    PanSetAllFinish->hide();
    pageLayout->addWidget(PanSetAllFinish, 1);
    pageLayout->addStretch(0);
    panBase->setWidget(page);
    layout->addWidget(panBase, 1);

    m_panel2 = new QWidget(ClientArea());
    m_panel2->setObjectName(QStringLiteral("Panel2"));
    auto* bottom = new QHBoxLayout(m_panel2);
    showEnd = new QCheckBox(QStringLiteral("显示已完成"), m_panel2);
    showEnd->setObjectName(QStringLiteral("showEnd"));
    // showUnEnd stays unchecked, so the pair starts out opposite and finished objects are listed
    // at first.
    showEnd->setChecked(true);
    showUnEnd = new QCheckBox(QStringLiteral("不显示已完成"), m_panel2);
    showUnEnd->setObjectName(QStringLiteral("showUnEnd"));
    bottom->addWidget(showEnd);
    bottom->addWidget(showUnEnd);
    bottom->addStretch(1);
    layout->addWidget(m_panel2);
    // The two boxes stay opposite.
    connect(showEnd, &QCheckBox::clicked, this, [this] {
        // setChecked does not emit clicked, so adjusting the other box does not run its handler
        // and the page is loaded once per click.
        showUnEnd->setChecked(!showEnd->isChecked());
        LoadPage();
    });
    connect(showUnEnd, &QCheckBox::clicked, this, [this] {
        showEnd->setChecked(!showUnEnd->isChecked());
        LoadPage();
    });
}

// Defined here because the header merely declares TADODataSet, while the unique_ptr members need
// the complete type to delete it.
TvqUnionForm::~TvqUnionForm() = default;

void TvqUnionForm::FormShow()
{
    TvqStandardForm::FormShow();
    RichEdit1->setPlainText(QStringLiteral("    如果您已完成系统实施，请点击“实施完成”。\n \n"
                                           "    点击“实施完成”后，重新登录系统将关闭“实施向导”，只能从“工具”栏的“实施向导”重新进入。"));
}

void TvqUnionForm::LoadPage()
{
    // The three texts are used together: steps need systems and sub-systems, entries need objects.
    // With one missing, the page stays as it is.
    if (SystemSql.isEmpty() || SubSystemSql.isEmpty() || ObjectSql.isEmpty()) return;
    // Opened once each; a failed one is opened again at the next load.
    const auto open = [this](std::unique_ptr<TADODataSet>& ds, const QString& sql) {
        if (ds) return;
        auto made = std::make_unique<TADODataSet>();
        made->SetConnection(&DataModule()->DBConn);
        made->SetCommandText(sql);
        made->Open();
        // Stored after Open has returned, so an exception leaves ds null and the next load tries
        // again. Once stored, later changes to the SQL text have no effect.
        ds = std::move(made);
    };
    open(m_systems, SystemSql);
    open(m_subSystems, SubSystemSql);
    open(m_objects, ObjectSql);
    // The done list has to be fresh before the strip is built, because step colours and the
    // entries' done flags are worked out from it.
    loadFinishedList();
    buildStepLabels();
}

void TvqUnionForm::loadFinishedList()
{
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT ProceedingNo FROM TAF339 WHERE ProceedingType = 4 AND IfComp = 1"));
    // Cleared after the query has succeeded, so a failing query leaves the previous list in place.
    m_finished.clear();
    for (rows->First(); !rows->Eof(); rows->Next()) m_finished << rows->Fields(0).AsString().trimmed();
}

// The list holds text, so the number is compared in its plain decimal form: object 12 matches a
// row "12" but not "012".
bool TvqUnionForm::isFinished(int objectNo) const { return m_finished.contains(QString::number(objectNo)); }

QStringList TvqUnionForm::objectsOf(const QString& sysNo) const
{
    QStringList out;
    // Moves the cursor of m_objects to its end. buildStepLabels may call this inside its loops
    // because those run over m_systems and m_subSystems.
    for (m_objects->First(); !m_objects->Eof(); m_objects->Next())
        if (text(*m_objects, "SysNo") == sysNo) out << text(*m_objects, "ObjectNo");
    return out;
}

QList<QLabel*> TvqUnionForm::StepLabels() const
{
    QList<QLabel*> out;
    // The arrows between the steps are direct child labels too, but their names are "Navi"
    // followed by digits, so the longer prefix leaves them out.
    for (QLabel* l : m_steps->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->objectName().startsWith(u"NaviC")) out << l;
    return out;
}

QList<TMenuModule*> TvqUnionForm::Modules() const { return m_root->findChildren<TMenuModule*>(Qt::FindDirectChildrenOnly); }

// Rebuilds the whole strip from the data sets, keeping the selected step where it still exists,
// and ends by selecting a step so that the page below is filled as well.
void TvqUnionForm::buildStepLabels()
{
    // The labels are about to be deleted, so the selection is carried over by its Tag, the
    // system's ID. A position would not do, since systems can drop out of the strip.
    const QString remembered = m_selected ? m_selected->property("Tag").toString() : QString();
    // Cleared before the labels go, so that it does not point to a deleted one while the strip is
    // rebuilt.
    m_selected = nullptr;
    auto* strip = static_cast<QHBoxLayout*>(m_steps->layout());
    // takeAt hands the item over, so both the widget and the item are deleted here. The stretch at
    // the end has no widget, and deleting null does nothing.
    while (QLayoutItem* item = strip->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto click = [this](QLabel* l) { StepLabelClick(l); };
    int number = 0, left = 0;
    const auto place = [&](QLabel* l, const QString& name) {
        // The suffix is the summed width of what was placed before, which keeps names apart: a
        // label 80 wide followed by an arrow 30 wide gives NaviC0, Navi80 and then NaviC110.
        l->setObjectName(name + QString::number(left));
        strip->addWidget(l);
        left += l->sizeHint().width();
    };
    QLabel* first = nullptr;
    for (m_systems->First(); !m_systems->Eof(); m_systems->Next()) {
        const QString sysNo = text(*m_systems, "SysNo");
        // Starts with the objects filed directly under the system; those of its sub-systems are
        // added below, so the step's colour depends on both.
        QStringList objects = objectsOf(sysNo);
        bool hasSubs = false;
        for (m_subSystems->First(); !m_subSystems->Eof(); m_subSystems->Next())
            if (text(*m_subSystems, "ParentSysNo") == sysNo) {
                hasSubs = true;
                objects << objectsOf(text(*m_subSystems, "SysNo"));
            }
        // Skipped before the counter is raised, so the visible numbers have no gaps. A system with
        // sub-systems but no objects keeps its step and, having nothing unfinished, is drawn grey.
        if (objects.isEmpty() && !hasSubs) continue;
        bool unfinished = false;
        for (const QString& o : objects) unfinished = unfinished || !m_finished.contains(o);
        // fillSystemModules takes the name back out of this caption, so the "、" after the number
        // must stay.
        auto* label = new TStepLabel(QStringLiteral("%1、%2").arg(++number).arg(text(*m_systems, "SysName")), m_steps, click);
        label->setProperty("Tag", text(*m_systems, "ID"));
        label->setProperty("SysNo", sysNo);
        // Remembered on the label so that StepLabelClick knows which steps keep their colour.
        label->setProperty("Grey", !unfinished);
        colour(label, unfinished ? "blue" : "grey");
        place(label, QStringLiteral("NaviC"));
        auto* arrow = new QLabel(QStringLiteral(" >> "), m_steps);
        colour(arrow, "silver");
        place(arrow, QStringLiteral("Navi"));
        if (!first) first = label;
        if (label->property("Tag").toString() == remembered) m_selected = label;
    }
    auto* fin = new TStepLabel(QStringLiteral("%1、实施完成").arg(number + 1), m_steps, click);
    // Named directly and not through place, because the step is recognised by the exact name,
    // without a width suffix.
    fin->setObjectName(QString::fromLatin1(FinishStep));
    fin->setProperty("Tag", QString::fromLatin1(FinishStep));
    fin->setProperty("Grey", false);
    colour(fin, "blue");
    strip->addWidget(fin);
    strip->addStretch(1);
    if (remembered == QLatin1String(FinishStep)) m_selected = fin;
    // Without a remembered step the first system is taken; if no system got a step, the finishing
    // step is the fallback, so there is always a label to click.
    if (!m_selected) m_selected = first ? first : fin;
    StepLabelClick(m_selected);
}

void TvqUnionForm::StepLabelClick(QLabel* label)
{
    // Must be set before fillSystemModules, which reads the system number and caption from
    // m_selected.
    m_selected = label;
    m_currentStep = label->property("Tag").toString();
    const bool finish = label->objectName() == QLatin1String(FinishStep);
    PanSetAllFinish->setVisible(finish);
    m_root->setVisible(!finish);
    m_panel2->setVisible(!finish);
    if (finish)
        qDeleteAll(Modules());
    else
        fillSystemModules();
    // Finished steps are passed over and stay grey even when selected; the others turn red when
    // selected and blue otherwise.
    for (QLabel* l : StepLabels())
        if (!l->property("Grey").toBool()) colour(l, l == label ? "red" : "blue");
}

// Replaces the shown modules with those of the selected step: one per sub-system, or a single one
// for the system itself.
void TvqUnionForm::fillSystemModules()
{
    WaitCursor wait;
    qDeleteAll(Modules());
    const QString sysNo = m_selected->property("SysNo").toString();
    std::vector<std::pair<QString, QString>> modules; // system number, name
    for (m_subSystems->First(); !m_subSystems->Eof(); m_subSystems->Next())
        if (text(*m_subSystems, "ParentSysNo") == sysNo) modules.emplace_back(text(*m_subSystems, "SysNo"), text(*m_subSystems, "SysName"));
    // With no sub-systems the system stands in as its own module, and its title is hidden below
    // because the step already shows the name.
    const bool own = modules.empty();
    // Takes everything after the first "、": "2、A、B" gives "A、B", so a name containing the
    // separator stays whole.
    if (own) modules.emplace_back(sysNo, m_selected->text().section(QStringLiteral("、"), 1));
    for (const auto& [no, name] : modules) {
        std::vector<TMenuEntry> entries;
        for (m_objects->First(); !m_objects->Eof(); m_objects->Next()) {
            if (text(*m_objects, "SysNo") != no) continue;
            const int objectNo = m_objects->FieldByName(QStringLiteral("ObjectNo")).AsInteger();
            const bool done = isFinished(objectNo);
            // Dropping done entries can leave a module without entries; it is still created, so
            // the sub-system's name remains visible.
            if (done && showUnEnd->isChecked()) continue;
            entries.push_back({objectNo, text(*m_objects, "BlKindNo"), text(*m_objects, "BlKindName"), 0,
                               IsUsable ? IsUsable(objectNo) : true, done});
        }
        auto* module = new TMenuModule(m_root, name, no);
        module->SetHideTitle(own);
        module->OnEntryClick = [this](const TMenuEntry& e) { EntryClick(e); };
        module->Build(entries);
        m_modules->addWidget(module);
    }
}

// Checks the right first, so an entry without it gives the message whether or not it has an
// action. An object without a menu action is ignored silently.
void TvqUnionForm::EntryClick(const TMenuEntry& entry)
{
    if (!entry.HasRight) {
        MessageBox(this, GetPhrase(1127), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    QAction* action = ActionOf ? ActionOf(entry.ObjectNo) : nullptr;
    if (!action) return;
    TvqUnionPopupForm popup;
    popup.setDataModule(DataModule());
    popup.SetStep(action, entry.ObjectNo, isFinished(entry.ObjectNo));
    // The pop-up's finish and unfinish buttons set mrOk after writing the mark; its set-up button
    // sets mrCancel, so opening an object causes no reload.
    if (popup.ShowModal() == mrOk) LoadPage();
}

void TvqUnionForm::SBtnSetAllFinishClick()
{
    if (DataModule()->LoginInfo.LoginID != SuperUser) {
        ShowMessage(QStringLiteral("只有超级用户才能进行该操作！"));
        return;
    }
    QList<int> all;
    bool missing = false;
    // Covers the objects of every step, not just the selected one. With no objects at all nothing
    // counts as missing, and the wizard reports itself complete.
    for (m_objects->First(); !m_objects->Eof(); m_objects->Next()) {
        const int no = m_objects->FieldByName(QStringLiteral("ObjectNo")).AsInteger();
        all << no;
        missing = missing || !isFinished(no);
    }
    if (!missing) {
        ShowMessage(QStringLiteral("实施向导已完成。"));
        return;
    }
    if (MessageBox(this, QStringLiteral("是否关闭实施向导？"), QStringLiteral("确认"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // The list includes objects already marked; MarkDone deletes a mark before inserting it, so
    // they do not get a second row.
    TvqUnionPopupForm::MarkDone(*DataModule(), all, true);
    // Without a selection LoadPage falls back to the first step; the loop after it then moves to
    // the finishing step, whose label has just been recreated.
    m_selected = nullptr;
    LoadPage();
    for (QLabel* l : StepLabels())
        if (l->objectName() == QLatin1String(FinishStep)) StepLabelClick(l);
}

} // namespace orvia
