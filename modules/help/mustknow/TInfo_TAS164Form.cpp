/*
 * Shows must-know notices and single documents in modal windows and records what the operator has
 * read. ShowUIInfo builds the notice window, hands it a notice number and returns whether anything
 * was marked as read. SetInfo is the centre of that window: it finds the group the notice belongs
 * to, loads the whole group and selects the notice, and ticking a group box leads back to it
 * through ChooseGroup. The list row and m_notices share one index, so both must be filled and
 * changed together. The document window stands apart and only reads TAS164.
 */
#include "modules/help/mustknow/TInfo_TAS164Form.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/help/HelpItems.h"
#include "modules/help/HelpNavigation.h"
#include "modules/help/InfoRoutines.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace orvia::help {

TVQUIInfoForm::TVQUIInfoForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("VQUIInfoForm"));
    setCaption(QStringLiteral("界面消息详细信息"));
    // Keeps the form a window of its own even when it is given a parent.
    setWindowFlag(Qt::Window);
    // The panel gets no place in the form here; the derived form puts it into its own layout.
    PanelBut = new QWidget(this);
    auto* buttons = new QHBoxLayout(PanelBut);
    buttons->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("退出"), PanelBut);
    buttons->addWidget(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
}

void TVQUIInfoForm::FormShow()
{
    TvqRootForm::FormShow();
    // Cleared at each showing, so Handled() speaks only of the latest one. It must be read after
    // the window closes.
    m_handled = false;
}

TInfo_TAS164Form::TInfo_TAS164Form(QWidget* parent) : TVQUIInfoForm(parent)
{
    setObjectName(QStringLiteral("Info_TAS164Form"));
    setCaption(QStringLiteral("应知应会"));
    resize(640, 420);
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    CheckBoxPrd = new QCheckBox(QStringLiteral("产品"), this);
    CheckBoxBl = new QCheckBox(QStringLiteral("单据"), this);
    CheckBoxReport = new QCheckBox(QStringLiteral("报表"), this);
    // The boxes are numbered 1, 2, 3 in the order of this list, and ChooseGroup relies on those
    // numbers. Each lambda holds its own copy.
    int group = 1;
    for (QCheckBox* box : {CheckBoxPrd, CheckBoxBl, CheckBoxReport}) {
        groups->addWidget(box);
        // Only a tick by the operator chooses a group; m_choosing is set while the code itself
        // moves the boxes. Without it SetInfo would call ChooseGroup, which calls SetInfo again.
        connect(box, &QCheckBox::toggled, this, [this, group](bool on) {
            if (on && !m_choosing) ChooseGroup(group);
        });
        ++group;
    }
    groups->addStretch();
    layout->addLayout(groups);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral(" 标题"), this));
    GridNav = new QListWidget(this);
    GridNav->setObjectName(QStringLiteral("GridNav"));
    GridNav->setFixedWidth(200);
    left->addWidget(GridNav, 1);
    body->addLayout(left);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral(" 详细信息"), this));
    DetailText = new QTextEdit(this);
    DetailText->setObjectName(QStringLiteral("DetailText"));
    DetailText->setReadOnly(true);
    right->addWidget(DetailText, 1);
    body->addLayout(right, 1);
    layout->addLayout(body, 1);
    // Relies on the base form having given the panel a QHBoxLayout that holds the stretch at 0 and
    // "退出" at 1. The inserts below make the order stretch, "已阅", "进入", "退出".
    auto* buttons = static_cast<QHBoxLayout*>(PanelBut->layout());
    BtnKown = new QPushButton(QStringLiteral("已阅"), PanelBut);
    BtnEnter = new QPushButton(QStringLiteral("进入"), PanelBut);
    BtnEnter->setToolTip(QStringLiteral("点击进入关联对象"));
    buttons->insertWidget(1, BtnKown);
    buttons->insertWidget(2, BtnEnter);
    layout->addWidget(PanelBut);
    connect(GridNav, &QListWidget::currentRowChanged, this, [this] { rowChanged(); });
    connect(BtnKown, &QPushButton::clicked, this, [this] { BtnKownClick(); });
    connect(BtnEnter, &QPushButton::clicked, this, [this] { BtnEnterClick(); });
}

void TInfo_TAS164Form::SetInfo(const QString& infoNo, const QString& originNo)
{
    TVQUIInfoForm::SetInfo(infoNo, originNo);
    DetailText->clear();
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (!dm) return;
    // The order matters: the first query takes the front argument (Info), the second the back one
    // (Login).
    const bills::SqlArgs args{{QStringLiteral("Info"), Variant(infoNo)}, {QStringLiteral("Login"), Variant(QString::number(dm->LoginInfo.LoginID))}};
    auto given = bills::openRows(dm->DBConn, QStringLiteral("SELECT ReceiveType, ReceiveNo FROM TAF345 WHERE InfoNo = :Info"),
                                 {args.front()});
    // Emptied before the result is checked, so an unknown notice number leaves an empty list and
    // no buttons for a notice.
    m_notices.clear();
    if (!given->IsEmpty()) {
        const int receiveType = given->Fields(0).AsInteger();
        const QString receiveNo = given->Fields(1).AsString().trimmed();
        auto rows = bills::openRows(
            dm->DBConn,
            QStringLiteral("SELECT TAF345.InfoNo, TAF345.InfoTitle, TAS164.DocNo, TAS164.DocDescr, TAS164.RelevancyKind, TAS164.RelevancyNo, "
                           "TAF346.InfoNo AS ReadNo FROM TAF345 LEFT OUTER JOIN TAS164 ON TAF345.OriginType = 2 AND TAF345.OriginNo = TAS164.DocNo "
                           "LEFT OUTER JOIN TAF346 ON TAF346.InfoNo = TAF345.InfoNo AND TAF346.HandlerID = :Login "
                           "WHERE TAF345.OriginType = 2 AND TAF345.ReceiveType = :Type AND ISNULL(TAF345.ReceiveNo, '') = :No ORDER BY TAF345.ListSn"),
            {args.back(), {QStringLiteral("Type"), Variant(receiveType)}, {QStringLiteral("No"), Variant(receiveNo)}});
        for (rows->First(); !rows->Eof(); rows->Next()) {
            // The join takes only this login's TAF346 rows, so a NULL here means that this
            // operator has not read the notice. The outer joins keep unread notices, and those
            // whose document is gone, in the list.
            const bool read = !rows->FieldByName(QStringLiteral("ReadNo")).IsNull();
            m_notices.append({FieldText(*rows, "InfoNo").trimmed(), FieldText(*rows, "InfoTitle") + (read ? QStringLiteral(" (已阅)") : QString()),
                              FieldText(*rows, "DocNo"), FieldText(*rows, "DocDescr"), FieldText(*rows, "RelevancyNo").trimmed(),
                              rows->FieldByName(QStringLiteral("RelevancyKind")).AsInteger(), read});
        }
        m_choosing = true;
        // Type 1 ticks the product box; type 2 with number "1" ticks bills, and type 2 with any
        // other number reports. Another type leaves all three clear.
        CheckBoxPrd->setChecked(receiveType == 1);
        CheckBoxBl->setChecked(receiveType == 2 && receiveNo == u"1");
        CheckBoxReport->setChecked(receiveType == 2 && receiveNo != u"1");
        m_choosing = false;
    }
    // Stays in force to the end of the method, so filling the list does not run rowChanged for
    // half-built contents. That is why rowChanged is called by hand at the end.
    const QSignalBlocker quiet(GridNav);
    GridNav->clear();
    for (const Notice& n : m_notices) GridNav->addItem(n.title);
    // The first row is the fallback when the notice is not in the list. The stored numbers are
    // trimmed, so callers should pass a trimmed one, as ChooseGroup does.
    int at = 0;
    for (int i = 0; i < m_notices.size(); ++i)
        if (m_notices[i].infoNo == infoNo) at = i;
    if (!m_notices.isEmpty()) GridNav->setCurrentRow(at);
    rowChanged();
}

// Clears all boxes, the one just ticked included, and lets SetInfo tick the right one from the
// notice it loads. Group 2 asks for ReceiveNo '1' and group 3 for '2'. A group without notices
// ends here with the boxes clear and the list as it was.
void TInfo_TAS164Form::ChooseGroup(int group)
{
    m_choosing = true;
    for (QCheckBox* box : {CheckBoxPrd, CheckBoxBl, CheckBoxReport}) box->setChecked(false);
    m_choosing = false;
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    const QString where = group == 1 ? QStringLiteral("ReceiveType = 1")
                                     : QStringLiteral("ReceiveType = 2 AND ReceiveNo = '%1'").arg(group == 2 ? 1 : 2);
    auto first = bills::openRows(dm->DBConn, QStringLiteral("SELECT InfoNo, OriginNo FROM TAF345 WHERE ") + where + QStringLiteral(" ORDER BY ListSn"));
    if (first->IsEmpty()) return;
    SetInfo(first->Fields(0).AsString().trimmed(), first->Fields(1).AsString());
}

// The pointer leads into m_notices and holds only until SetInfo fills the list again. With no row
// selected (-1) the answer is null.
const TInfo_TAS164Form::Notice* TInfo_TAS164Form::current() const
{
    const int row = GridNav->currentRow();
    return row >= 0 && row < m_notices.size() ? &m_notices[row] : nullptr;
}

void TInfo_TAS164Form::rowChanged()
{
    const Notice* n = current();
    BtnKown->setVisible(n && !n->read);
    // "进入" needs both kind 2 and a target; a notice whose document is gone has neither, so the
    // button stays hidden.
    BtnEnter->setVisible(n && n->relevancyKind == 2 && !n->relevancyNo.isEmpty());
    DetailText->setPlainText(n ? n->description : QString());
}

void TInfo_TAS164Form::BtnKownClick()
{
    const int row = GridNav->currentRow();
    if (row < 0 || row >= m_notices.size() || m_notices[row].read) return;
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    // The database comes first: if the marking fails or answers false, the row, its title and
    // m_handled stay unchanged and the operator can try again. The exception is caught here
    // because it must not pass out through Qt's event loop.
    try {
        if (!MarkInfoRead(dm->DBConn, {m_notices[row].infoNo})) return;
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONERROR);
        return;
    }
    m_notices[row].read = true;
    m_notices[row].title += QStringLiteral(" (已阅)");
    GridNav->item(row)->setText(m_notices[row].title);
    m_handled = true;
    // Called by hand, since the row itself has not changed and the list sends no signal; it takes
    // "已阅" away.
    rowChanged();
}

void TInfo_TAS164Form::BtnEnterClick()
{
    const Notice* n = current();
    if (!n || n->relevancyNo.isEmpty()) return;
    const QString target = n->relevancyNo;
    // Asks the window to close before the target is opened. The notice can still be read below,
    // because the list is not touched in between.
    setModalResult(mrOk);
    // The implementation guide and the function configuration are the main window's; anything else an object.
    if (target == u"ActShowBuildMnue" || target == u"XTPZ") {
        RunMainWindowAction(target == u"XTPZ" ? QStringLiteral("ActSysFunCfg") : target);
        return;
    }
    // The target is read as an object number, so "1234" opens object 1234 under the notice's
    // title. Without a main window nothing opens.
    if (QWidget* main = HelpMainWindow()) OpenObjectOfHelp(main, target.toInt(), n->title);
}

TVQHelpYZYHForm::TVQHelpYZYHForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("VQHelpYZYHForm"));
    setWindowFlag(Qt::Window);
    resize(450, 300);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("说明:"), this));
    RichYZYH = new QTextEdit(this);
    RichYZYH->setReadOnly(true);
    layout->addWidget(RichYZYH, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    BtnEnterCfgObject = new QPushButton(QStringLiteral("进入"), this);
    // Hidden until ShowDocument finds a document with a RelevancyNo.
    BtnEnterCfgObject->hide();
    btnCancel = new QPushButton(QStringLiteral("退出"), this);
    buttons->addWidget(BtnEnterCfgObject);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnCancel, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    connect(BtnEnterCfgObject, &QPushButton::clicked, this, [this] {
        // Closes this window first, then runs the configuration action, whatever the document's
        // RelevancyNo says.
        setModalResult(mrCancel);
        RunMainWindowAction(QStringLiteral("ActSysFunCfg"));
    });
}

void TVQHelpYZYHForm::ShowDocument(const QString& docNo)
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    auto row = bills::openRows(dm->DBConn, QStringLiteral("SELECT DocNo, DocName, DocDescr, RelevancyNo FROM TAS164 WHERE DocNo = :No"),
                               {{QStringLiteral("No"), Variant(docNo)}});
    // An unknown number leaves the caption, text and button as they were.
    if (row->IsEmpty()) return;
    setCaption(FieldText(*row, "DocName"));
    RichYZYH->setPlainText(QStringLiteral("    ") + FieldText(*row, "DocDescr").trimmed());
    BtnEnterCfgObject->setVisible(!FieldText(*row, "RelevancyNo").trimmed().isEmpty());
}

bool ShowUIInfo(const QString& infoNo, int kind, const QString& originNo, QWidget* owner)
{
    if (kind != 2) return false;
    TInfo_TAS164Form window(owner);
    // Must come before SetInfo, which asks for the data module to run its queries.
    window.setDataModule(TvqDM::Instance());
    window.SetInfo(infoNo, originNo);
    window.ShowModal();
    // Read while the window still exists; it is a local object and goes when the function returns.
    return window.Handled();
}

} // namespace orvia::help
