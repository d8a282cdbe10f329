/*
 * Lets an operator pick a reminder sound and keeps the pick as one text in a TAS068 row. Load
 * splits that text into a radio button and its value, the widgets hold the state while it is
 * edited, and Text joins them again for Save. Check is separate: Save writes without calling it,
 * so a caller runs Check first. The method follow keeps the list and the file controls in step
 * with the radio buttons.
 */
#include "app/mainwindow/TSoundOptionPanel.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/ui/SoundPlayer.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace orvia {

namespace {
constexpr int SoundIndividuation = 5;
}

TSoundOptionPanel::TSoundOptionPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SoundPanel"));
    auto* grid = new QGridLayout(this);
    // The three radio buttons share this parent, so Qt keeps them exclusive: checking one clears
    // the others.
    RadioButton1 = new QRadioButton(QStringLiteral("无声音提醒"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("系统声音提醒"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(QStringLiteral("自定义声音提醒"), this);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->addItems(SystemSounds());
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    BtnBrowse = new QPushButton(QStringLiteral("..."), this);
    BtnBrowse->setObjectName(QStringLiteral("BtnBrowse"));
    BtnBrowse->setToolTip(QStringLiteral("选择声音文件"));
    LabelNote = new QLabel(QStringLiteral("(自定义声音提醒只能在本机使用)"), this);
    LabelNote->setObjectName(QStringLiteral("LabelNote"));
    LabelNote->setStyleSheet(QStringLiteral("color:red;font-size:10pt;"));
    grid->addWidget(RadioButton1, 0, 0, 1, 3);
    grid->addWidget(RadioButton2, 1, 0, 1, 3);
    grid->addWidget(ListBox1, 2, 0, 1, 3);
    grid->addWidget(RadioButton3, 3, 0, 1, 3);
    grid->addWidget(Edit1, 4, 0, 1, 2);
    grid->addWidget(BtnBrowse, 4, 2);
    grid->addWidget(LabelNote, 5, 0, 1, 3);
    RadioButton1->setChecked(true);
    // One change of choice toggles two buttons and so runs follow twice; it only reads their
    // state, so the second run changes nothing.
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3}) connect(r, &QRadioButton::toggled, this, [this] { follow(); });
    connect(Edit1, &QLineEdit::textChanged, Edit1, [this](const QString& t) { Edit1->setToolTip(t); });
    // A click on a sound lets him hear it.
    connect(ListBox1, &QListWidget::itemClicked, this, [](QListWidgetItem* item) { TSoundPlayer::PlayProgramSound(item->text()); });
    connect(BtnBrowse, &QPushButton::clicked, this, [this] {
        const QString file = ChooseFile ? ChooseFile()
                                        : QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Sound files (*.wav)"));
        // A cancelled dialog gives an empty name, and the path already there stays.
        if (!file.isEmpty()) Edit1->setText(file);
    });
    // The first button was checked before the signals were connected, so the first state is set by
    // hand.
    follow();
}

QStringList TSoundOptionPanel::SystemSounds() { return TSoundPlayer::ProgramSounds(); }

void TSoundOptionPanel::follow()
{
    ListBox1->setEnabled(RadioButton2->isChecked());
    Edit1->setEnabled(RadioButton3->isChecked());
    BtnBrowse->setEnabled(RadioButton3->isChecked());
    LabelNote->setVisible(RadioButton3->isChecked());
}

void TSoundOptionPanel::Load(TADOConnection& connection, const QString& handlerNo)
{
    auto row = bills::openRows(connection,
                               QStringLiteral("SELECT IndividuationText FROM TAS068 WHERE HandlerNo = :h AND IndividuationType = %1")
                                   .arg(SoundIndividuation),
                               {{QStringLiteral("h"), handlerNo}});
    const QString text = row->IsEmpty() ? QString() : row->Fields(0).AsString();
    // Only the first comma divides, so a path may hold commas: "2,C:/a,b.wav" gives kind "2" and
    // value "C:/a,b.wav".
    const QString kind = text.section(u',', 0, 0).trimmed(), value = text.section(u',', 1);
    // Clears what an earlier Load or edit left, since the branches below fill only their own
    // control.
    ListBox1->setCurrentRow(-1);
    Edit1->clear();
    if (kind == u"1") {
        RadioButton2->setChecked(true);
        // MatchFixedString ignores case. A stored name that is not in the list leaves nothing
        // selected, and Check then refuses until a sound is picked.
        const QList<QListWidgetItem*> found = ListBox1->findItems(value, Qt::MatchFixedString);
        if (!found.isEmpty()) ListBox1->setCurrentItem(found.first());
    } else if (kind == u"2") {
        RadioButton3->setChecked(true);
        Edit1->setText(value);
    } else {
        // No row, an empty text, "0," and an unknown kind end here as no sound.
        RadioButton1->setChecked(true);
    }
    follow();
}

QString TSoundOptionPanel::Check() const
{
    if (RadioButton2->isChecked() && !ListBox1->currentItem()) return QStringLiteral("请选择一个声音文件！");
    if (RadioButton3->isChecked()) {
        if (Edit1->text().trimmed().isEmpty()) return QStringLiteral("请选择一个声音文件！");
        // Tests the same trimmed path that Text stores.
        if (!QFileInfo::exists(Edit1->text().trimmed())) return QStringLiteral("当前声音文件不存在，请重新选择！");
    }
    return {};
}

QString TSoundOptionPanel::Text() const
{
    // With no sound selected this falls through to "0,", so a save without Check would store no
    // sound.
    if (RadioButton2->isChecked() && ListBox1->currentItem()) return u"1," + ListBox1->currentItem()->text();
    if (RadioButton3->isChecked()) return u"2," + Edit1->text().trimmed();
    return QStringLiteral("0,");
}

void TSoundOptionPanel::Save(TADOConnection& connection, const QString& handlerNo) const
{
    const bills::SqlArgs args{{QStringLiteral("h"), handlerNo}, {QStringLiteral("t"), Text()}};
    // Looks for the row first to choose between UPDATE and INSERT; this query takes only the
    // handler, the write below takes both arguments.
    const bool exists = !bills::openRows(connection,
                                         QStringLiteral("SELECT HandlerNo FROM TAS068 WHERE HandlerNo = :h AND IndividuationType = %1")
                                             .arg(SoundIndividuation),
                                         {args[0]})
                             ->IsEmpty();
    bills::execute(connection,
                   exists ? QStringLiteral("UPDATE TAS068 SET IndividuationText = :t, IfOutDefaultValue = 0 WHERE HandlerNo = :h AND "
                                           "IndividuationType = %1")
                                .arg(SoundIndividuation)
                          : QStringLiteral("INSERT INTO TAS068 (HandlerNo, IndividuationType, IndividuationText, IfOutDefaultValue) "
                                           "VALUES (:h, %1, :t, 0)")
                                .arg(SoundIndividuation),
                   args);
}

} // namespace orvia
