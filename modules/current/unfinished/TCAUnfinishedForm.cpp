/*
 * Starts the stored procedure CAUnfinishedCalculate_Ex for the chosen companies, party and types,
 * and tells whether it succeeded. ShowCAUnfinishedSums builds the window and calls Prepare, which
 * limits the companies and, in mode 1 or 2, fixes the type. The list of parties follows the party
 * kind through kindChanged, and typeClicked keeps the box for all types apart from the three
 * single ones. Execute turns the choices into parameters, with "%" for a company, kind or party
 * left empty.
 */
#include "modules/current/unfinished/TCAUnfinishedForm.h"

#include "modules/current/common/ListWindows.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "protocol/TParameters.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>


namespace orvia::modules::current {

namespace {

// The party lists of each kind; the others' parties are those of no known kind.
QString partyListOf(const QString& kind)
{
    // No kind chosen also falls through to the last list, so the party box then offers VAF120.
    if (kind == u"GS") return QStringLiteral("VAF120_GS");
    if (kind == u"WLDW") return QStringLiteral("TAF071_5");
    if (kind == u"YG") return QStringLiteral("VAF120_YG");
    return QStringLiteral("VAF120");
}

QString quoted(const QString& value) { return sql::quotedLiteral(value); }

} // namespace

TCAUnfinishedForm::TCAUnfinishedForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("CAUnfinishedForm"));
    setCaption(QStringLiteral("计算往来分摊未结"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* rows = new QFormLayout;
    column->addLayout(rows);
    ComNo = AddLookupRow(*rows, ClientArea(), "ComNo", "TAF022", "公司:");
    QSquareManTypeNo = AddLookupRow(*rows, ClientArea(), "QSquareManTypeNo", "TAS021", "结算人类型:");
    QSquareManNo = AddLookupRow(*rows, ClientArea(), "QSquareManNo", "VAF120", "结算人:");
    auto* types = new QHBoxLayout;
    const auto box = [&](const char* name, const char* caption) {
        auto* b = new QCheckBox(QString::fromUtf8(caption), ClientArea());
        b->setObjectName(QString::fromLatin1(name));
        types->addWidget(b);
        // clicked is used because setChecked does not send it: ticks set from code do not come
        // back through typeClicked.
        connect(b, &QCheckBox::clicked, this, [this, b] { typeClicked(b); });
        return b;
    };
    wALL = box("wALL", "全部");
    wYS = box("wYS", "应收/预收");
    wYF = box("wYF", "应付/预付");
    wQT = box("wQT", "其它应收/应付");
    wALL->setChecked(true);
    rows->addRow(QStringLiteral("往来类型:"), types);
    Busy = new QLabel(QStringLiteral("正在处理数据，请稍候！！！"), ClientArea());
    Busy->setObjectName(QStringLiteral("PanelBusy"));
    Busy->hide();
    column->addWidget(Busy);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ExeAction = new QPushButton(QStringLiteral("执行"), ClientArea());
    ExeAction->setObjectName(QStringLiteral("ExeAction"));
    CloseAction = new QPushButton(QStringLiteral("关闭"), ClientArea());
    CloseAction->setObjectName(QStringLiteral("CloseAction"));
    buttons->addWidget(ExeAction);
    buttons->addWidget(CloseAction);
    column->addLayout(buttons);
    connect(ExeAction, &QPushButton::clicked, this, [this] { Execute(); });
    connect(CloseAction, &QPushButton::clicked, this, [this] { close(); });
    connect(QSquareManTypeNo, &TvqLookUpComboBox2::VQOnChange, this, [this] { kindChanged(); });
    // Gives the party box its list for the start, before a kind has been chosen.
    kindChanged();
}

void TCAUnfinishedForm::Prepare(const QString& companies, const QString& mode, const QString& comNo, const QString& partyKind,
                                const QString& partyNo)
{
    // Empty arguments leave their boxes as they are. The limit is set before the company is
    // chosen.
    if (!companies.trimmed().isEmpty()) ComNo->setLimitIDs(companies);
    if (!comNo.trimmed().isEmpty()) ComNo->SetValue(comNo.trimmed());
    // The kind must come before the party: kindChanged clears the party and swaps its list, so a
    // party set earlier would be lost. A party passed without a kind is not used.
    if (!partyKind.trimmed().isEmpty()) {
        QSquareManTypeNo->SetValue(partyKind.trimmed());
        kindChanged();
        if (!partyNo.trimmed().isEmpty()) QSquareManNo->SetValue(partyNo.trimmed());
    }
    const bool fixed = mode == u"1" || mode == u"2";
    const QSignalBlocker b0(wALL), b1(wYS), b2(wYF), b3(wQT);
    // All four boxes are cleared so that exactly one is ticked below. Mode 1 leaves wYS alone and
    // mode 2 wYF, both locked against the user; any other mode, an empty one included, ticks wALL
    // and leaves the boxes free.
    for (QCheckBox* b : {wALL, wYS, wYF, wQT}) {
        b->setEnabled(!fixed);
        b->setChecked(false);
    }
    if (mode == u"1") {
        wYS->setChecked(true);
        setCaption(QStringLiteral("计算应收分摊未结"));
    } else if (mode == u"2") {
        wYF->setChecked(true);
        setCaption(QStringLiteral("计算应付分摊未结"));
    } else {
        wALL->setChecked(true);
        setCaption(QStringLiteral("计算往来分摊未结"));
    }
}

// Another kind offers its own parties; the one chosen goes.
void TCAUnfinishedForm::kindChanged()
{
    // Emptied before the list changes, so that a number from the old list does not stand in the
    // new one.
    QSquareManNo->SetValue(QString());
    QSquareManNo->setDispatchCode(partyListOf(QSquareManTypeNo->Value().trimmed()));
}

// Keeps at least one box ticked; the clicked box already has its new state here. Ticking wYS while
// wALL is on leaves wYS alone, and unticking it again brings wALL back. Unticking wALL ticks the
// three others. Ticking all three singly does not tick wALL.
void TCAUnfinishedForm::typeClicked(QCheckBox* clicked)
{
    const QSignalBlocker b0(wALL), b1(wYS), b2(wYF), b3(wQT);
    if (clicked == wALL) {
        for (QCheckBox* b : {wYS, wYF, wQT}) b->setChecked(!wALL->isChecked());
        return;
    }
    wALL->setChecked(!wYS->isChecked() && !wYF->isChecked() && !wQT->isChecked());
}

QString TCAUnfinishedForm::TypesParameter() const
{
    // wALL decides alone; the single boxes are looked at only when it is off.
    if (wALL->isChecked()) return QStringLiteral("1,2,3");
    QString out;
    if (wYS->isChecked()) out += QStringLiteral(",1");
    if (wYF->isChecked()) out += QStringLiteral(",2");
    if (wQT->isChecked()) out += QStringLiteral(",3");
    return out;
}

void TCAUnfinishedForm::Execute()
{
    if (!DataModule()) return;
    ExeAction->setEnabled(false);
    Busy->show();
    // The destructor runs on every way out, the return after a failure included, so the button
    // cannot stay disabled. It runs after the message is closed, so no second run can be started
    // from the button until then.
    struct Idle {
        TCAUnfinishedForm* f;
        ~Idle()
        {
            f->ExeAction->setEnabled(true);
            f->Busy->hide();
        }
    } idle{this};
    const QString companies = ComNo->Values();
    const QString kind = QSquareManTypeNo->Value().trimmed();
    const QString party = QSquareManNo->Value().trimmed();
    try {
        // Ends with the try block, so the normal cursor is back before either message appears.
        WaitCursor wait;
        TADOStoredProc proc;
        proc.Prepare(DataModule()->DBConn, QStringLiteral("CAUnfinishedCalculate_Ex;1"));
        TParameters& p = proc.Parameters();
        p.ParamByName(QStringLiteral("@ComNos")).SetValue(companies.isEmpty() ? QStringLiteral("%") : companies);
        p.ParamByName(QStringLiteral("@SquareManTypeNo")).SetValue(kind.isEmpty() ? QStringLiteral("%") : quoted(kind));
        // A party counts only together with its kind. Kind YG without a party sends the quoted YG
        // and "%"; without a kind both parameters are "%", whatever the party box holds.
        p.ParamByName(QStringLiteral("@SquareManNos")).SetValue(kind.isEmpty() || party.isEmpty() ? QStringLiteral("%") : quoted(party));
        p.ParamByName(QStringLiteral("@Types")).SetValue(TypesParameter());
        // The server runs the calculation whole or not at all.
        proc.ExecProc();
    } catch (const std::exception& e) {
        // The error's own text is added to the message, and the return keeps the success message
        // from following it.
        MessageBox(this, QStringLiteral("操作失败！！！\r\n") + QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    MessageBox(this, QStringLiteral("操作成功！！！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

// The data module is set before Initialize, and Prepare comes last so that its choices stand when
// the window opens. A given run gets the prepared form in place of the modal dialog. The form
// lives only for this call, so run must not keep the reference.
void ShowCAUnfinishedSums(TvqRootForm& owner, const QString& companies, const QString& mode,
                          const std::function<void(TCAUnfinishedForm&)>& run)
{
    TCAUnfinishedForm form(&owner);
    form.setWindowFlags(Qt::Dialog);
    form.setDataModule(owner.DataModule());
    form.Initialize();
    form.Prepare(companies, mode);
    if (run) run(form);
    else form.ShowModal();
}

} // namespace orvia::modules::current
