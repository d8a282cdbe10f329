#include "framework/forms/TMenuFormulaDlg.h"

#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/MenuSuites.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "protocol/TextCipher.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace orvia {

namespace {

TMenuFormulaDlg::PictureMenuPainter& painter()
{
    static TMenuFormulaDlg::PictureMenuPainter p;
    return p;
}

constexpr int SuperUser = 1;

} // namespace

void TMenuFormulaDlg::SetPictureMenuPainter(PictureMenuPainter p) { painter() = std::move(p); }

TMenuFormulaDlg::TMenuFormulaDlg(QWidget* owner, const QString& productNumber)
    : TvqDialog(owner), ProductNumber(productNumber)
{
    setObjectName(QStringLiteral("MenuFormulaDlg"));
    setWindowTitle(QStringLiteral("保存菜单模板"));
    auto* form = new QFormLayout(ClientArea());
    cbxName = new QComboBox(ClientArea());
    cbxName->setObjectName(QStringLiteral("cbxName"));
    cbxName->setEditable(true);
    form->addRow(QStringLiteral("菜单名称："), cbxName);
    Descr = new QPlainTextEdit(ClientArea());
    Descr->setObjectName(QStringLiteral("Descr"));
    form->addRow(QStringLiteral("菜单描述："), Descr);
    CfgMan = new QLineEdit(ClientArea());
    CfgMan->setObjectName(QStringLiteral("CfgMan"));
    CfgMan->setEnabled(false);
    form->addRow(QStringLiteral("配置人："), CfgMan);
    auto* types = new QGroupBox(ClientArea());
    types->setObjectName(QStringLiteral("QDepotState"));
    auto* typeRow = new QHBoxLayout(types);
    TypeAll = new QRadioButton(QStringLiteral("全部"), types);
    TypeFactory = new QRadioButton(QStringLiteral("出厂值"), types);
    typeRow->addWidget(TypeAll);
    typeRow->addWidget(TypeFactory);
    form->addRow(QStringLiteral("菜单类型："), types);
    wwDBComboBox1 = new QComboBox(ClientArea());
    wwDBComboBox1->setObjectName(QStringLiteral("wwDBComboBox1"));
    wwDBComboBox1->setEditable(true);
    form->addRow(QStringLiteral("分组编号："), wwDBComboBox1);
    BtnOK = AddButton(QStringLiteral("BtnOK"), QStringLiteral("保存"));
    connect(BtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(cbxName, &QComboBox::activated, this, [this] { cbxNameCloseUp(); });
    connect(cbxName->lineEdit(), &QLineEdit::editingFinished, this, [this] { cbxNameExit(); });
}

TADOConnection& TMenuFormulaDlg::connection() const
{
    if (!DataModule()) throw Exception(QStringLiteral("保存菜单模板需要数据模块。"));
    return DataModule()->DBConn;
}

void TMenuFormulaDlg::FormShow()
{
    TvqDialog::FormShow();
    const QString typed = cbxName->currentText();
    TADODataSet list;
    list.SetConnection(&connection());
    list.SetCommandText(QStringLiteral("SELECT MenuSuiteNo, MenuSuiteName, GroupingNo FROM TAS081 ORDER BY ID"));
    list.Open();
    const QSignalBlocker quiet(cbxName);
    cbxName->clear();
    wwDBComboBox1->clear();
    QStringList groupings;
    for (list.First(); !list.Eof(); list.Next()) {
        cbxName->addItem(list.FieldByName(QStringLiteral("MenuSuiteName")).AsString(),
                         list.FieldByName(QStringLiteral("MenuSuiteNo")).AsString());
        const QString g = list.FieldByName(QStringLiteral("GroupingNo")).AsString().trimmed();
        if (!g.isEmpty() && !groupings.contains(g)) groupings << g;
    }
    wwDBComboBox1->addItems(groupings);
    cbxName->setEditText(typed);
    cbxNameCloseUp();
    CfgMan->setText(DataModule()->LoginInfo.HandlerNm);
    cbxName->setFocus();
}

int TMenuFormulaDlg::findSuite(const QString& name, QString* number, QString* descr, int* type, QString* grouping)
{
    TADODataSet rows;
    rows.SetConnection(&connection());
    rows.SetCommandText(
        QStringLiteral("SELECT MenuSuiteNo, Descr, MenuType, GroupingNo FROM TAS081 WHERE MenuSuiteName = :Name ORDER BY ID"));
    rows.Parameters().ParamByName(QStringLiteral("Name")).SetValue(name);
    rows.Open();
    int count = 0;
    for (rows.First(); !rows.Eof(); rows.Next()) ++count;
    rows.First();
    if (count == 1) {
        if (number) *number = rows.FieldByName(QStringLiteral("MenuSuiteNo")).AsString();
        if (descr) *descr = rows.FieldByName(QStringLiteral("Descr")).AsString();
        if (type) *type = rows.FieldByName(QStringLiteral("MenuType")).AsInteger();
        if (grouping) *grouping = rows.FieldByName(QStringLiteral("GroupingNo")).AsString();
    }
    return count;
}

void TMenuFormulaDlg::cbxNameCloseUp()
{
    const QString name = cbxName->currentText().trimmed();
    if (name.isEmpty()) return;
    QString descr, grouping;
    int type = 0;
    m_loadedName = name;
    if (findSuite(name, nullptr, &descr, &type, &grouping) != 1) return;
    Descr->setPlainText(descr);
    TypeAll->setChecked(type == 1);
    TypeFactory->setChecked(type == 2);
    wwDBComboBox1->setEditText(grouping);
}

void TMenuFormulaDlg::cbxNameExit()
{
    const QString name = cbxName->currentText().trimmed();
    if (name == m_loadedName) return;
    m_loadedName = name;
    QString descr;
    if (!name.isEmpty() && findSuite(name, nullptr, &descr, nullptr, nullptr) == 1) Descr->setPlainText(descr);
}

void TMenuFormulaDlg::BtnOKClick()
{
    const QString name = cbxName->currentText().trimmed();
    const QString grouping = wwDBComboBox1->currentText().trimmed();
    const QString descr = Descr->toPlainText().trimmed();
    QString refusal;
    if (name.isEmpty())
        refusal = QStringLiteral("请输入（选择）菜单名称。");
    else if (!TypeAll->isChecked() && !TypeFactory->isChecked())
        refusal = QStringLiteral("请选择菜单类型。");
    else if (grouping.isEmpty())
        refusal = QStringLiteral("请输入（选择）菜单分组编码。");
    else if (descr.isEmpty())
        refusal = QStringLiteral("请输入菜单描述。");
    if (!refusal.isEmpty()) {
        MessageBox(this, refusal, captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    try {
        QString number;
        const bool exists = findSuite(name, &number, nullptr, nullptr, nullptr) == 1;
        if (exists && MessageBox(this, QStringLiteral("“") + name + QStringLiteral("”菜单套板已经存在，是否覆盖？"), GetPhrase(7008),
                                 MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK)
            return;
        QString product;
        const QString script = BuildMenuScript(connection(), product);
        ProductNumber = product;
        const QString preview = BuildBrowseData();
        TADOTransaction tx(connection());
        if (!exists) {
            // The next number after the largest one that reads as a number.
            TADODataSet numbers;
            numbers.SetConnection(&connection());
            numbers.SetCommandText(QStringLiteral("SELECT MenuSuiteNo FROM TAS081"));
            numbers.Open();
            int largest = 0;
            for (numbers.First(); !numbers.Eof(); numbers.Next()) {
                bool ok = false;
                const int n = numbers.Fields(0).AsString().trimmed().toInt(&ok);
                if (ok) largest = std::max(largest, n);
            }
            number = QString::number(largest + 1);
            TADOCommand insert;
            insert.SetConnection(&connection());
            insert.SetCommandText(QStringLiteral("INSERT INTO TAS081 (MenuSuiteNo, MenuSuiteName) VALUES (:No, :Name)"));
            insert.Parameters().ParamByName(QStringLiteral("No")).SetValue(number);
            insert.Parameters().ParamByName(QStringLiteral("Name")).SetValue(name);
            insert.Execute();
        }
        TADOCommand update;
        update.SetConnection(&connection());
        update.SetCommandText(QStringLiteral(
            "UPDATE TAS081 SET Descr = :Descr, SQLScript = :Script, CfgMan = :Man, CfgTime = :Time, BrowseData = :Preview, "
            "MenuType = :Type, GroupingNo = :Grouping, PrdNo = :Product WHERE MenuSuiteNo = :No"));
        TParameters& p = update.Parameters();
        p.ParamByName(QStringLiteral("Descr")).SetValue(descr.left(500));
        p.ParamByName(QStringLiteral("Script")).SetValue(script);
        p.ParamByName(QStringLiteral("Man")).SetValue(DataModule()->LoginInfo.HandlerNm.left(20));
        p.ParamByName(QStringLiteral("Time")).SetValue(GetServerDateTime(&connection()));
        p.ParamByName(QStringLiteral("Preview")).SetValue(preview);
        p.ParamByName(QStringLiteral("Type")).SetValue(TypeAll->isChecked() ? 1 : 2);
        p.ParamByName(QStringLiteral("Grouping")).SetValue(grouping);
        p.ParamByName(QStringLiteral("Product")).SetValue(ProductNumber);
        p.ParamByName(QStringLiteral("No")).SetValue(number);
        update.Execute();
        tx.commit();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        return;
    }
    setModalResult(mrOk);
    close();
}

QString TMenuFormulaDlg::BuildBrowseData()
{
    if (!painter()) return {};
    TADODataSet pictures;
    pictures.SetConnection(&connection());
    pictures.SetCommandText(QStringLiteral("SELECT ID FROM TAS102 WHERE PrdNo = :Product"));
    pictures.Parameters().ParamByName(QStringLiteral("Product")).SetValue(ProductNumber);
    pictures.Open();
    if (pictures.Eof()) return {};
    const QImage picture = painter()(connection(), ProductNumber);
    if (picture.isNull()) return {};
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG", 90);
    // The text is stored as text, so the declaration names the encoding the
    // suite's readers expect without the text being converted here.
    QString xml;
    QXmlStreamWriter writer(&xml);
    writer.setAutoFormatting(true);
    writer.writeProcessingInstruction(QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"GB2312\""));
    writer.writeStartElement(QStringLiteral("TAS078"));
    writer.writeEmptyElement(QStringLiteral("Data"));
    writer.writeAttribute(QStringLiteral("PictureData"), QStringLiteral("0x") + QString::fromLatin1(jpeg.toHex().toUpper()));
    writer.writeEndElement();
    writer.writeEndDocument();
    return xml;
}

void TMenuFormulaDlg::ShowPreview(TADOConnection& connection, QLabel* image, const QString& menuSuiteNo)
{
    image->clear();
    TADODataSet row;
    row.SetConnection(&connection);
    row.SetCommandText(QStringLiteral("SELECT BrowseData FROM TAS081 WHERE MenuSuiteNo = :No"));
    row.Parameters().ParamByName(QStringLiteral("No")).SetValue(menuSuiteNo);
    row.Open();
    if (row.Eof()) return;
    const QString xml = row.Fields(0).AsString();
    if (xml.trimmed().isEmpty()) return;
    // The first "Data" element under the root holds the picture.
    QString hex;
    QXmlStreamReader reader(xml);
    int depth = 0;
    while (!reader.atEnd() && hex.isEmpty()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (++depth == 2 && reader.name() == u"Data") hex = reader.attributes().value(QStringLiteral("PictureData")).toString();
        } else if (reader.isEndElement()) {
            --depth;
        }
    }
    QImage picture;
    if (hex.size() > 2 && picture.loadFromData(QByteArray::fromHex(hex.mid(2).toLatin1()), "JPG"))
        image->setPixmap(QPixmap::fromImage(picture.convertToFormat(QImage::Format_RGB888)));
}

void TMenuFormulaDlg::ExportScript()
{
    QString file = QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("XML File (*.xml)"), nullptr,
                                                QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty()) return;
    if (QFileInfo(file).suffix().compare(QStringLiteral("xml"), Qt::CaseInsensitive) != 0) file += QStringLiteral(".xml");
    if (QFileInfo::exists(file)
        && MessageBox(this, QStringLiteral("该文件已经存在，是否覆盖？"), captionHint(),
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    try {
        ExportScriptTo(file);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
    }
}

void TMenuFormulaDlg::ExportScriptTo(const QString& fileName)
{
    WaitCursor wait;
    const QString text = EncryptSoapText(BuildMenuScript(connection(), ProductNumber));
    QFile out(fileName);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text.toLatin1()) < 0)
        throw Exception(QStringLiteral("文件“%1”不能写入：%2").arg(fileName, out.errorString()));
}

void TMenuFormulaDlg::ImportScript()
{
    const QString file = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("XML File (*.xml)"));
    if (!file.isEmpty()) ImportScriptFrom(file);
}

bool TMenuFormulaDlg::ImportScriptFrom(const QString& fileName)
{
    if (!DataModule() || DataModule()->LoginInfo.LoginID != SuperUser) {
        MessageBox(this, QStringLiteral("只有超级用户才能导入系统配置。"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    try {
        WaitCursor wait;
        QFile in(fileName);
        if (!in.open(QIODevice::ReadOnly)) throw Exception(in.errorString());
        const QString script = DecryptSoapText(QString::fromLatin1(in.readAll()));
        CheckMenuScript(script);
        TADOTransaction tx(connection());
        TADOCommand run;
        run.SetConnection(&connection());
        run.SetCommandText(script);
        run.Execute();
        ResetHandlerStartSysAggre(connection());
        tx.commit();
    } catch (const std::exception&) {
        MessageBox(this, QStringLiteral("文件格式不正确！"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    MessageBox(this, QStringLiteral("系统配置导入成功！"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
    return true;
}

} // namespace orvia
