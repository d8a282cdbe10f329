/*
 * Rearranges the product form's entry panel into foldable sections and adds option pairs, a serial
 * group list and a picture strip. What the user picks goes into datasetMaster through setMark and
 * the combo's handler; FollowRecord brings the values of a record back into the controls. Pictures
 * live in DataSetTBE001, and ShowPictures rebuilds the strip from it after each picture action.
 * ApplyState decides what is enabled, and updateGroupList alone decides whether the group list is
 * visible, so whatever affects that must end by calling it.
 */
#include "modules/products/products/TProductInputPanel.h"

#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/pictures/TSysNoImgPanel.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/products/TTAF068Form.h"
#include "modules/products/products/TTBE001_EditForm.h"
#include "platform/core/SerialGroupText.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>

namespace orvia::modules::products {

namespace {

// The thumbnails are placed by hand from these: the first at x 50, the next at 50 + 120 + 5 = 175.
constexpr int ThumbWidth = 120, ThumbHeight = 80, ThumbLeft = 50, ThumbGap = 5;

// The gate for the user's changes: option, group and picture handlers write nothing in any other
// form state.
bool entering(uint8_t state) { return state == FormStates::Append || state == FormStates::Edit; }

// Two exclusive options in one row of the panel.
QWidget* newOptions(QWidget* host, const char* name, const char* first, const char* second, QRadioButton*& a, QRadioButton*& b)
{
    auto* box = new QWidget(host);
    box->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    a = new QRadioButton(QString::fromUtf8(first), box);
    b = new QRadioButton(QString::fromUtf8(second), box);
    row->addWidget(a);
    row->addWidget(b);
    row->addStretch(1);
    auto* group = new QButtonGroup(box);
    group->addButton(a);
    group->addButton(b);
    return box;
}

} // namespace

// Being a child of the form, the panel is destroyed with it, which keeps the reference m_form
// valid. The form must already have its single-table panel, with a form layout, and its master
// controls.
TProductInputPanel::TProductInputPanel(TTAF068Form& form) : QObject(&form), m_form(form)
{
    QWidget* host = form.panSingleTable();
    auto* rows = static_cast<QFormLayout*>(host->layout());

    QWidget* checks = newOptions(host, "rgCheckMark", "需入库检验", "不需入库检验", rbCheck, rbNoCheck);
    QWidget* serials = newOptions(host, "rgListNoManageMark", "需序列号管理", "不需序列号管理", rbListNo, rbNoListNo);
    rbNoCheck->setChecked(true);
    rbNoListNo->setChecked(true);
    // clicked comes from the user only, not from setChecked. FollowRecord and InitNew can thus set
    // the buttons without writing to the record; toggled would put it into edit merely by showing
    // it.
    connect(rbCheck, &QRadioButton::clicked, this, [this] { setMark("CheckMark", true); });
    connect(rbNoCheck, &QRadioButton::clicked, this, [this] { setMark("CheckMark", false); });
    connect(rbListNo, &QRadioButton::clicked, this, [this] { setMark("ListNoManageMark", true); });
    connect(rbNoListNo, &QRadioButton::clicked, this, [this] { setMark("ListNoManageMark", false); });
    cmbListNoGroup = new QComboBox(host);
    cmbListNoGroup->setObjectName(QStringLiteral("cmbListNoGroup"));
    labListNoGroup = new QLabel(QStringLiteral("序列号组:"), host);
    labListNoGroup->setObjectName(QStringLiteral("labListNoGroup"));
    // activated, like clicked above, is not emitted when the index is set by code, so following a
    // record writes nothing back.
    connect(cmbListNoGroup, &QComboBox::activated, this, [this](int index) {
        if (!entering(m_form.GetFormState())) return;
        TDataSet& master = m_form.datasetMaster;
        if (master.State() == dsBrowse) master.Edit();
        const QString group = cmbListNoGroup->itemData(index).toString();
        // The blank entry carries an empty key and is stored as null, meaning no group.
        master.FieldByName(QStringLiteral("ListNoGroup")).SetValue(group.isEmpty() ? Variant::null() : Variant(group));
    });

    // The strip of thumbnails and the button that drops the picture menu down under itself.
    auto* pictures = new QWidget(host);
    pictures->setObjectName(QStringLiteral("panPictures"));
    auto* pictureRow = new QHBoxLayout(pictures);
    pictureRow->setContentsMargins(0, 0, 0, 0);
    ScrollBox = new QScrollArea(pictures);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox->setFixedHeight(ThumbHeight + 22);
    // Created without a parent; setWidget below hands it to the scroll area, which then owns it.
    m_strip = new QWidget;
    m_strip->setObjectName(QStringLiteral("PictureStrip"));
    ScrollBox->setWidget(m_strip);
    pictureRow->addWidget(ScrollBox, 1);
    PictureMenu = new QMenu(pictures);
    PictureMenu->setObjectName(QStringLiteral("PictureMenu"));
    const std::pair<const char*, const char*> entries[] = {{"actPictureAdd", "新增"}, {"actPictureEdit", "修改"}, {"actPictureDelete", "删除"}};
    // Pointers to the members, in the same order as entries, so the loop fills each action from
    // its own caption.
    TAction** made[] = {&actPictureAdd, &actPictureEdit, &actPictureDelete};
    for (int i = 0; i < 3; ++i) {
        *made[i] = form.ActionList()->addAction(QString::fromLatin1(entries[i].first), QString::fromUtf8(entries[i].second));
        PictureMenu->addAction(*made[i]);
    }
    actPictureAdd->OnExecute = [this](TAction*) { AddPicture(); };
    actPictureEdit->OnExecute = [this](TAction*) { EditPicture(); };
    actPictureDelete->OnExecute = [this](TAction*) { DeletePicture(); };
    auto* menuButton = new QToolButton(pictures);
    menuButton->setObjectName(QStringLiteral("btnPicture"));
    menuButton->setText(QStringLiteral("图片"));
    // The thumbnails get this same menu in ShowPictures, so enabling or disabling an action counts
    // in both places.
    menuButton->setMenu(PictureMenu);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    pictureRow->addWidget(menuButton, 0, Qt::AlignTop);

    auto master = [&form](const char* field) -> std::pair<QWidget*, QWidget*> {
        const QString f = QString::fromLatin1(field);
        return {form.MasterLabel(f), form.MasterControl(f)};
    };
    // The number is the record's key: kept, never shown.
    for (QWidget* w : {static_cast<QWidget*>(form.MasterLabel(QStringLiteral("PrdWithinNo"))), form.MasterControl(QStringLiteral("PrdWithinNo"))})
        if (w) w->hide();
    // The position of a section matters: updateGroupList asks for index 3, the one holding the
    // serial group list. Inserting a section before it means changing that index. A null label
    // makes the control span the whole row.
    const std::pair<const char*, std::vector<std::pair<QWidget*, QWidget*>>> sections[] = {
        {"基本信息", {master("PrdNm"), master("PrdCode"), master("MainMeasUnitNo"), master("PrdSpec"), master("BrdNo"), master("ClsNo"),
                     master("BrdClsNo"), master("PrdCatenaNo")}},
        {"价格信息", {master("ConsultCost")}},
        {"外观属性", {master("PrdWeight"), master("PrdLength"), master("PrdWidth"), master("PrdHeight")}},
        {"其它信息", {master("MinStock"), master("TiptopStock"), master("StockCyc"), {labListNoGroup, cmbListNoGroup}, master("Taxrate"),
                     master("FactNo"), {nullptr, checks}, {nullptr, serials}}},
        {"图片信息", {{nullptr, pictures}}},
    };
    for (const auto& [caption, members] : sections) {
        auto* header = new QToolButton(host);
        header->setObjectName(QStringLiteral("btnSection%1").arg(Headers.size() + 1));
        header->setText(QString::fromUtf8(caption));
        header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        header->setArrowType(Qt::DownArrow);
        header->setAutoRaise(true);
        rows->addRow(header);
        // Headers, m_sectionWidgets and m_open grow together, so one index serves all three. The
        // click handler captures it by value.
        const int index = int(Headers.size());
        connect(header, &QToolButton::clicked, this, [this, index] { SetSectionOpen(index, !SectionOpen(index)); });
        Headers.push_back(header);
        std::vector<QWidget*> widgets;
        for (const auto& [label, control] : members) {
            if (!control) continue;
            // Moved to the end of the rows, in the section's order (the panel's
            // own controls join the rows here for the first time).
            if (rows->indexOf(control) >= 0) {
                // takeRow removes the row without deleting its widgets, but leaves the two layout
                // items to the caller. Only those are deleted; label and control are added again
                // below.
                const QFormLayout::TakeRowResult taken = rows->takeRow(control);
                delete taken.labelItem;
                delete taken.fieldItem;
            }
            if (label) rows->addRow(label, control);
            else rows->addRow(control);
            widgets.push_back(control);
            if (label) widgets.push_back(label);
        }
        m_sectionWidgets.push_back(std::move(widgets));
        m_open.push_back(true);
    }
    updateGroupList();
}

// The index must be that of an existing section. The group list and its label are left out of the
// loop because opening the section is only one of their conditions; showing them here would ignore
// the other two.
void TProductInputPanel::SetSectionOpen(int section, bool open)
{
    m_open[std::size_t(section)] = open;
    Headers[std::size_t(section)]->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    for (QWidget* w : m_sectionWidgets[std::size_t(section)])
        if (w != cmbListNoGroup && w != labListNoGroup) w->setVisible(open);
    updateGroupList();
}

// Outside append and edit the field is left alone and only the group list is brought in line with
// the buttons.
void TProductInputPanel::setMark(const char* field, bool value)
{
    if (entering(m_form.GetFormState())) {
        TDataSet& master = m_form.datasetMaster;
        // A field can only be set in an edit or insert state. A row already in one of them is left
        // there.
        if (master.State() == dsBrowse) master.Edit();
        master.FieldByName(QString::fromLatin1(field)).SetValue(Variant(value));
    }
    updateGroupList();
}

void TProductInputPanel::LoadSerialGroups()
{
    TvqDM* dm = m_form.DataModule();
    if (!dm) return;
    // Read before clear, which would lose it. If the kept group is gone from the new list,
    // findData gives -1 and max turns that into 0, the blank entry.
    const QString kept = cmbListNoGroup->currentData().toString();
    cmbListNoGroup->clear();
    // The blank entry must stay first: index 0 is the fallback here, in FollowRecord and in
    // InitNew.
    cmbListNoGroup->addItem(QString(), QString());
    const std::vector<SerialGroup> groups = parseSerialGroups(GetSysCfgText(QStringLiteral("TBC025"), &dm->DBConn));
    for (const SerialGroup& g : groups) cmbListNoGroup->addItem(g.kinds.join(u','), g.no);
    m_hasGroups = !groups.empty();
    cmbListNoGroup->setCurrentIndex(std::max(0, cmbListNoGroup->findData(kept)));
    updateGroupList();
}

// Three things must hold: groups were found, the serial number option is on, and section 3 is
// open. The size test comes before the index, so it is not read before that section exists.
void TProductInputPanel::updateGroupList()
{
    const bool shown = m_hasGroups && rbListNo->isChecked() && m_open.size() > 3 && m_open[3];
    cmbListNoGroup->setVisible(shown);
    labListNoGroup->setVisible(shown);
}

// Without a current record the controls keep what they show. A mark that is missing, null or false
// selects the "no" option of its pair.
void TProductInputPanel::FollowRecord()
{
    TDataSet& master = m_form.datasetMaster;
    if (!master.Active() || master.IsEmpty()) return;
    auto mark = [&master](const char* field) {
        const TField* f = master.FindField(QString::fromLatin1(field));
        return f && !f->IsNull() && f->AsBoolean();
    };
    (mark("CheckMark") ? rbCheck : rbNoCheck)->setChecked(true);
    (mark("ListNoManageMark") ? rbListNo : rbNoListNo)->setChecked(true);
    // A group that is not in the list shows as blank, while the record keeps its value.
    cmbListNoGroup->setCurrentIndex(std::max(0, cmbListNoGroup->findData(fieldText(master, QStringLiteral("ListNoGroup")))));
    updateGroupList();
}

// Writes the fields directly, without the state checks of setMark, so the new row must already
// accept values. The marks have to be written here because setChecked does not reach setMark.
void TProductInputPanel::InitNew()
{
    rbNoListNo->setChecked(true);
    TDataSet& master = m_form.datasetMaster;
    master.FieldByName(QStringLiteral("ListNoManageMark")).SetValue(Variant(false));
    // The inspection option stays where it was last.
    master.FieldByName(QStringLiteral("CheckMark")).SetValue(Variant(rbCheck->isChecked()));
    cmbListNoGroup->setCurrentIndex(0);
    updateGroupList();
}

void TProductInputPanel::ApplyState(uint8_t state)
{
    const bool on = entering(state);
    // The groups are read again on each entry into append or edit, so changed settings are picked
    // up. The selected group is kept by its key.
    if (on) LoadSerialGroups();
    // Sections fold in every state.
    for (QToolButton* header : Headers) header->setEnabled(true);
    for (QRadioButton* option : {rbCheck, rbNoCheck, rbListNo, rbNoListNo}) option->setEnabled(on);
    cmbListNoGroup->setEnabled(on);
    // These four follow a wider condition than the options above: any state but Browse enables
    // them.
    for (const char* field : {"PrdWeight", "PrdLength", "PrdWidth", "PrdHeight"})
        if (QWidget* box = m_form.MasterControl(QString::fromLatin1(field))) box->setEnabled(state != FormStates::Browse);
    // Changing and deleting need a picture row, adding does not. ShowPictures calls this method
    // again because the number of rows may have changed.
    const bool rows = m_form.DataSetTBE001.Active() && !m_form.DataSetTBE001.IsEmpty();
    actPictureAdd->setEnabled(on);
    actPictureEdit->setEnabled(on && rows);
    actPictureDelete->setEnabled(on && rows);
    updateGroupList();
}

// ---------------------------------------------------------------- pictures

std::vector<TSysNoImgPanel*> TProductInputPanel::Thumbnails() const
{
    std::vector<TSysNoImgPanel*> out;
    for (QObject* child : m_strip->children())
        if (auto* panel = qobject_cast<TSysNoImgPanel*>(child)) out.push_back(panel);
    return out;
}

void TProductInputPanel::ShowPictures()
{
    // Thumbnails returns a copy of the list, so deleting the panels, which changes the strip's
    // children, does not disturb the loop.
    for (TSysNoImgPanel* panel : Thumbnails()) delete panel;
    TDataSet& rows = m_form.DataSetTBE001;
    int x = ThumbLeft, number = 0;
    if (rows.Active()) {
        // Walking the rows moves the cursor, so the position is remembered and restored
        // afterwards.
        const int at = rows.RecNo();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            auto* panel = new TSysNoImgPanel(m_strip, QString::number(++number));
            panel->setGeometry(x, 0, ThumbWidth, ThumbHeight);
            panel->CaptionPanel()->setText(rows.FieldByName(QStringLiteral("PictureName")).AsString());
            // Bytes that cannot be decoded give a null image; the thumbnail still appears, but
            // ShowEnlarged does nothing for it.
            panel->SetPicture(QImage::fromData(rows.FieldByName(QStringLiteral("PictureText")).AsBytes()));
            panel->Menu = PictureMenu;
            // The thumbnail's number is also the record number its click goes to. That holds only
            // until rows are added or removed, which is why such changes rebuild the whole strip.
            const int row = number;
            connect(panel, &TSysNoImgPanel::Click, this, [this, row](TSysNoImgPanel* p) {
                m_form.DataSetTBE001.SetRecNo(row);
                SelectOnly(m_strip, p);
            });
            connect(panel, &TSysNoImgPanel::DblClick, this, [this](TSysNoImgPanel* p) { ShowEnlarged(p); });
            panel->show();
            x += ThumbWidth + ThumbGap;
        }
        // Limited to the rows still there: with position 3 remembered and two rows left, the
        // cursor goes to 2. A position of 0 is not restored.
        if (at > 0 && !rows.IsEmpty()) rows.SetRecNo(std::min(at, rows.RecordCount()));
    }
    // The strip has no layout, so it must be given its width for the scroll area to scroll. Two
    // thumbnails give 50 + 2 * 125 = 300.
    m_strip->resize(std::max(x, ThumbLeft), ThumbHeight);
    ApplyState(m_form.GetFormState());
}

// Created on first use and then reused; the form is its parent and frees it.
TTBE001_EditForm* TProductInputPanel::PictureDialog()
{
    if (!m_pictureDialog) m_pictureDialog = new TTBE001_EditForm(&m_form);
    return m_pictureDialog;
}

// The caller must already have put the row into insert or edit. The strip is rebuilt after
// confirming and after cancelling.
void TProductInputPanel::runPictureDialog(const QString& caption)
{
    TDataSet& rows = m_form.DataSetTBE001;
    TTBE001_EditForm* dialog = PictureDialog();
    dialog->setWindowTitle(caption);
    dialog->BindPicture(rows);
    int result = QDialog::Rejected;
    if (m_form.RunDialog) {
        // The dialog is reused and still holds the result of its last run. Without the reset, an
        // earlier Accepted would count as confirmation if RunDialog sets no result.
        dialog->setResult(QDialog::Rejected);
        m_form.RunDialog(*dialog);
        result = dialog->result();
    } else
        result = dialog->exec();
    // Not confirmed, the row goes back to what it was.
    if (result != QDialog::Accepted && (rows.State() == dsInsert || rows.State() == dsEdit)) rows.Cancel();
    ShowPictures();
}

void TProductInputPanel::AddPicture()
{
    if (!entering(m_form.GetFormState()) || !m_form.DataSetTBE001.Active()) return;
    // The new row exists before the dialog opens, so that the dialog has something to bind to;
    // cancelling removes it again.
    m_form.DataSetTBE001.Append();
    runPictureDialog(QStringLiteral("新增图片"));
}

void TProductInputPanel::EditPicture()
{
    TDataSet& rows = m_form.DataSetTBE001;
    if (!entering(m_form.GetFormState()) || !rows.Active() || rows.IsEmpty()) return;
    rows.Edit();
    runPictureDialog(QStringLiteral("修改图片"));
}

void TProductInputPanel::DeletePicture()
{
    TDataSet& rows = m_form.DataSetTBE001;
    if (!entering(m_form.GetFormState()) || !rows.Active() || rows.IsEmpty()) return;
    // A stored picture is deleted by the product's save: its key joins the list the writer deletes.
    if (const QString id = fieldText(rows, QStringLiteral("ID")); !id.isEmpty()) {
        // Filter serves here as a list of keys, each followed by a comma: "12," and the key 15
        // become "12,15,". A row without an ID has nothing stored and is merely removed.
        const QString keys = rows.Filter();
        rows.SetFilter((keys.isEmpty() || keys.endsWith(u',') ? keys : keys + u',') + id + u',');
    }
    rows.Delete();
    ShowPictures();
}

// A missing panel or an empty picture opens nothing.
void TProductInputPanel::ShowEnlarged(TSysNoImgPanel* panel)
{
    if (!panel || panel->Picture().isNull()) return;
    QSize shown;
    // Gives the window size as its result and the size for the picture through the second
    // argument.
    const QSize size = PictureViewSize(panel->Picture().size(), &shown);
    // Without title and button hints the window has no title bar to close it by; Escape still
    // does, as in any QDialog. It lives on the stack, so it is gone when the method returns.
    QDialog view(&m_form, Qt::Dialog | Qt::CustomizeWindowHint);
    view.setObjectName(QStringLiteral("PictureView"));
    view.setStyleSheet(QStringLiteral("QDialog { background-color: #EFEFEF; }"));
    view.setFixedSize(size);
    auto* image = new QLabel(&view);
    image->setObjectName(QStringLiteral("imgView"));
    image->setAlignment(Qt::AlignCenter);
    // The top 18 pixels stay free, and the image takes the rest of the window.
    image->setGeometry(0, 18, size.width(), size.height() - 18);
    image->setPixmap(QPixmap::fromImage(panel->Picture().scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    if (m_form.RunDialog) m_form.RunDialog(view);
    else view.exec();
}

} // namespace orvia::modules::products
