/*
 * Two help windows: one lists the shortcut help from numbered phrases, the other is the learning
 * centre, whose buttons run main window actions by name. The first is filled by Load, separately
 * from its construction. The second is meant to be used through Run, which reads the user's
 * settings, shows the window modally and writes the settings back. Its buttons go through
 * RunAction, which can be replaced to catch the action names.
 */
#include "modules/help/learning/LearningCentre.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/help/HelpNavigation.h"
#include "modules/help/InfoRoutines.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::help {

namespace {
// The setting that the learning items stay hidden next time ("0") or show ("1").
constexpr int ShowSetting = 27;
} // namespace

TVQQKeyHelpForm::TVQQKeyHelpForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("VQQKeyHelpForm"));
    setCaption(QStringLiteral("帮助"));
    setWindowFlag(Qt::Window);
    resize(460, 320);
    auto* layout = new QVBoxLayout(this);
    m_list = new QWidget(this);
    m_list->setObjectName(QStringLiteral("scbHlepList"));
    // The layout installs itself on m_list, and Load relies on it being a QVBoxLayout when it
    // casts.
    new QVBoxLayout(m_list);
    layout->addWidget(m_list, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    BtnClose = new QPushButton(QStringLiteral("退出"), this);
    bottom->addWidget(BtnClose);
    layout->addLayout(bottom);
    connect(BtnClose, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
}

// May be called again: the old lines are removed before the new ones are added.
void TVQQKeyHelpForm::Load()
{
    auto* lines = static_cast<QVBoxLayout*>(m_list->layout());
    // A layout hands over its item but does not own the widget in it, so both are deleted. For the
    // closing stretch widget() is null, and deleting null does nothing.
    while (QLayoutItem* item = lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    lines->setContentsMargins(50, 20, 10, 10);
    auto* heading = new QLabel(GetPhrase(2105), m_list);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    lines->addWidget(heading);
    // Both ends count, so 2095 to 2104 gives ten lines; the heading above them is 2105.
    for (int no = 2095; no <= 2104; ++no) {
        auto* line = new QLabel(GetPhrase(no), m_list);
        line->setStyleSheet(QStringLiteral("color: navy"));
        lines->addWidget(line);
    }
    lines->addStretch(1);
}

// Reads the texts back from the labels, the heading's included; the list is empty before the first
// Load.
QStringList TVQQKeyHelpForm::Lines() const
{
    QStringList out;
    for (const QLabel* l : m_list->findChildren<QLabel*>()) out << l->text();
    return out;
}

TTitleXDForm::TTitleXDForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TitleXDForm"));
    setCaption(QStringLiteral("学习中心"));
    setWindowFlag(Qt::Window);
    resize(480, 350);
    // Must be filled before the loop below, which makes one button per item. The key is what load
    // compares with the stored rows and what Enter looks up; the last value is the action to run.
    m_items = {{QStringLiteral("XD4"), QStringLiteral("学习帮助"), QStringLiteral("进入帮助，了解系统功能"), QStringLiteral("actHelp")},
               {QStringLiteral("XD1"), QStringLiteral("使用向导"), QStringLiteral("跟随使用向导，掌握系统操作"), QStringLiteral("ActYZYH")}};
    RunAction = [](const QString& name) { RunMainWindowAction(name); };
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("欢迎进入帮助中心"), this);
    QFont big = heading->font();
    big.setBold(true);
    big.setPointSize(big.pointSize() + 3);
    heading->setFont(big);
    layout->addWidget(heading);
    layout->addWidget(new QLabel(QStringLiteral("帮助您更好的了解系统，掌握系统操作。"), this));
    for (const Item& item : m_items) {
        auto* row = new QHBoxLayout;
        row->addSpacing(60);
        // The button text follows from the description: the one for XD4 contains 帮助 and gives
        // 进入帮助, the one for XD1 does not and gives 进入向导.
        auto* enter = new QPushButton(item.description.contains(QStringLiteral("帮助")) ? QStringLiteral("进入帮助") : QStringLiteral("进入向导"), this);
        enter->setObjectName(QStringLiteral("Btn") + item.key);
        enter->setToolTip(item.description);
        enter->setFixedWidth(140);
        row->addWidget(enter);
        row->addWidget(new QLabel(item.caption, this));
        row->addStretch();
        layout->addLayout(row);
        // The key is copied into the handler, so a click does not depend on the loop's reference.
        connect(enter, &QPushButton::clicked, this, [this, key = item.key] { Enter(key); });
    }
    layout->addStretch(1);
    CheckBoxShow = new QCheckBox(QStringLiteral("下次进入时不再显示"), this);
    // Though not visible, the box still carries the setting between load and store: a stored 0
    // checks it and is written back as 0, while a missing row leaves it unchecked and is stored as
    // 1.
    CheckBoxShow->hide();
    auto* bottom = new QHBoxLayout;
    for (const auto& [name, hint] : {std::pair{"ActViewPrdDescr", "产品说明"}, {"ActQKey", "快捷键说明"}, {"ActImprint", "版本说明"}}) {
        auto* b = new QPushButton(QString::fromUtf8(hint), this);
        b->setToolTip(QString::fromUtf8(hint));
        const QString action = QString::fromLatin1(name);
        // RunAction is looked up at the click, so a function assigned after construction is the
        // one that runs.
        connect(b, &QPushButton::clicked, this, [this, action] { RunAction(action); });
        bottom->addWidget(b);
    }
    bottom->addStretch();
    BtnEnter = new QPushButton(QStringLiteral("进入系统"), this);
    BtnReturn = new QPushButton(QStringLiteral("返回"), this);
    bottom->addWidget(BtnEnter);
    bottom->addWidget(BtnReturn);
    layout->addLayout(bottom);
    connect(BtnEnter, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    connect(BtnReturn, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

// Hidden items are looked up by login, the show setting by handler. The stored keys are trimmed
// before comparing: a row with XD1 hides that item and leaves XD4 shown.
void TTitleXDForm::load()
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    auto hidden = bills::openRows(dm->DBConn, QStringLiteral("SELECT ProceedingNo FROM TAF339 WHERE LoginID = :Login AND ProceedingType = 2"),
                                  {{QStringLiteral("Login"), Variant(dm->LoginInfo.LoginID)}});
    QStringList keys;
    for (hidden->First(); !hidden->Eof(); hidden->Next()) keys << hidden->Fields(0).AsString().trimmed();
    for (Item& item : m_items) item.shown = !keys.contains(item.key);
    auto setting = bills::openRows(dm->DBConn,
                                   QStringLiteral("SELECT IndividuationText FROM TAS068 WHERE HandlerNo = :Handler AND IndividuationType = :Type"),
                                   {{QStringLiteral("Handler"), Variant(dm->LoginInfo.HandlerNo)}, {QStringLiteral("Type"), Variant(ShowSetting)}});
    // Only a row holding 0 checks the box; no row, or another text, counts as showing.
    CheckBoxShow->setChecked(!setting->IsEmpty() && setting->Fields(0).AsString().trimmed() == u"0");
}

void TTitleXDForm::store()
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    const QString value = CheckBoxShow->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    const bills::SqlArgs args{{QStringLiteral("Handler"), Variant(dm->LoginInfo.HandlerNo)}, {QStringLiteral("Type"), Variant(ShowSetting)}};
    // Looks for the row first, as an update of a missing row would change nothing: none yet means
    // insert, otherwise its text is updated.
    if (bills::openRows(dm->DBConn, QStringLiteral("SELECT 1 FROM TAS068 WHERE HandlerNo = :Handler AND IndividuationType = :Type"), args)->IsEmpty())
        bills::execute(dm->DBConn,
                       QStringLiteral("INSERT INTO TAS068 (HandlerNo, IndividuationType, IndividuationText, IfOutDefaultValue) "
                                      "VALUES (:Handler, :Type, :Text, 0)"),
                       {args[0], args[1], {QStringLiteral("Text"), Variant(value)}});
    else
        bills::execute(dm->DBConn, QStringLiteral("UPDATE TAS068 SET IndividuationText = :Text WHERE HandlerNo = :Handler AND IndividuationType = :Type"),
                       {{QStringLiteral("Text"), Variant(value)}, args[0], args[1]});
    // The one box decides for all items alike: checked sets the hidden mark for each key,
    // unchecked passes false for each.
    for (const Item& item : m_items) SetGuideMark(dm->DBConn, gmHiddenLearningItem, item.key, CheckBoxShow->isChecked());
}

// The settings are written however the window was closed, 返回 included. A failure while storing is
// shown and the modal result still returned, whereas an error from load goes to the caller before
// the window appears.
int TTitleXDForm::Run()
{
    load();
    const int result = ShowModal();
    try {
        store();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
    }
    return result;
}

// Runs the action of the first item with this key and then closes with mrOk, the same result as
// 进入系统. An unknown key runs nothing and leaves the window open.
void TTitleXDForm::Enter(const QString& key)
{
    for (const Item& item : m_items) {
        if (item.key != key) continue;
        // The wizard closes the centre once it has closed itself.
        RunAction(item.action);
        setModalResult(mrOk);
        return;
    }
}

} // namespace orvia::help
