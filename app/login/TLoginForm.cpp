/*
 * Adds the product's own steps to the base login dialog: it paints the background for the edition,
 * compares the versions of program, account set, service program and menus, and rebuilds the
 * function tables when asked to. CheckVersion reads the account set's versions over the data
 * module's connection, so that connection must be open by then. Its first mismatch shows a message
 * and returns false. Account sets can also be created from here through the CreateAccountSet
 * callback.
 */
#include "app/login/TLoginForm.h"

#include "app/console/ConsoleInterface.h"
#include "app/console/TTCPClientConnect.h"
#include "app/login/LoginGlobals.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TDM.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>

namespace orvia {

namespace {

// The last dotted part of a version as a number; raises for one that is none.
int buildNumber(const QString& version)
{
    // "11.2013.427.5853" gives 5853. A text without dots is taken whole, and an empty or
    // non-numeric last part raises EConvertError.
    bool ok = false;
    const int n = version.section(u'.', -1).trimmed().toInt(&ok);
    if (!ok) throw EConvertError(QStringLiteral("“%1”不是有效的整数值").arg(version.section(u'.', -1)));
    return n;
}

} // namespace

QPixmap EditionPicture(const QString& edition, const QSize& size)
{
    static const QStringList editions{QStringLiteral("ERP"), QStringLiteral("CW"), QStringLiteral("ZJ"), QStringLiteral("OA"),
                                      QStringLiteral("ORV"), QStringLiteral("HR"), QStringLiteral("CRM")};
    const QString e = edition.trimmed().toUpper();
    // A null pixmap tells LoadAppearance that there is no picture for this edition.
    if (!editions.contains(e)) return {};
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(28, 76, 140));
    sky.setColorAt(0.38, QColor(58, 118, 190));
    // Two stops almost on top of each other make a hard edge instead of a fade: at a height of 354
    // the blue band ends about 134 pixels down and the pale area begins.
    sky.setColorAt(0.381, QColor(244, 247, 252));
    sky.setColorAt(1, QColor(226, 233, 243));
    p.fillRect(pixmap.rect(), sky);
    p.setPen(QColor(255, 255, 255, 40));
    // Six rings with radii from 90 to 220, centred 40 pixels above the top edge, so just their
    // lower arcs appear.
    for (int i = 0; i < 6; ++i) p.drawEllipse(QPoint(size.width() - 60, -40), 90 + 26 * i, 90 + 26 * i);
    QFont title = p.font();
    title.setPointSize(22);
    title.setBold(true);
    p.setFont(title);
    p.setPen(Qt::white);
    p.drawText(QRect(30, 28, size.width() - 60, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvia ERPⅡ"));
    QFont sub = p.font();
    sub.setPointSize(10);
    sub.setBold(false);
    p.setFont(sub);
    p.setPen(QColor(220, 232, 248));
    const QString line = e == u"ORV" ? QStringLiteral("企业资源计划管理系统") : QStringLiteral("管理软件 · ") + e;
    p.drawText(QRect(32, 76, size.width() - 60, 24), Qt::AlignLeft | Qt::AlignVCenter, line);
    p.setPen(QColor(200, 208, 220));
    p.drawLine(20, size.height() - 58, size.width() - 20, size.height() - 58);
    return pixmap;
}

TLoginForm::TLoginForm(QWidget* owner) : TvqLoginDialog(owner, QStringLiteral("TARNO"))
{
    setObjectName(QStringLiteral("LoginForm"));
    setFixedSize(447, 354);
}

// Draws the picture at the dialog's present size, so the size fixed in the constructor carries
// through. Without an edition value the dialog is left untouched.
void TLoginForm::LoadAppearance()
{
    const QString edition = GetVersionValue(QStringLiteral("PRODEDITION"));
    if (edition.isEmpty()) return;
    const QPixmap picture = EditionPicture(edition, size());
    // Cleared before the null test, so an edition without a picture shows an empty background and
    // not an earlier one.
    Image1->clear();
    if (picture.isNull()) return;
    Image1->setPixmap(picture);
    setFixedSize(picture.size());
    Image1->setGeometry(0, 0, picture.width(), picture.height());
}

void TLoginForm::LockServerAndSuite()
{
    cbxServerName->setEnabled(false);
    cbxSuiteName->setEnabled(false);
}

bool TLoginForm::cbxUserNameDropDown()
{
    // When the base class reports failure the list is left unsorted and the failure is passed on.
    if (!TvqLoginDialog::cbxUserNameDropDown()) return false;
    cbxUserName->model()->sort(0);
    return true;
}

bool TLoginForm::CheckVersion()
{
    TDM& dm = *Dm();
    // The product list carries quotes, which must go before the suffixes are added: 'D' becomes D,
    // and the rows looked for are D, D_CD and D_PP.
    const QString product = QString(dm.ProductNoList).remove(u'\'');
    TADODataSet versions;
    versions.SetConnection(&dm.DBConn);
    versions.ParamCheck = false;
    versions.SetCommandText(QStringLiteral("select EditionNo,EditionSn from tas135 Where EditionNo in (%1,%2,%3)")
                                .arg(sql::quotedLiteral(product), sql::quotedLiteral(product + QStringLiteral("_CD")),
                                     sql::quotedLiteral(product + QStringLiteral("_PP"))));
    versions.Open();
    // A text stays empty when its row is absent; an empty setVersion or menuVersion skips the
    // comparison that depends on it.
    QString setVersion, menuVersion, kind;
    for (versions.First(); !versions.Eof(); versions.Next()) {
        const QString no = versions.FieldByName(QStringLiteral("EditionNo")).AsString().trimmed();
        const QString sn = versions.FieldByName(QStringLiteral("EditionSn")).AsString().trimmed();
        if (no.compare(product, Qt::CaseInsensitive) == 0) setVersion = sn;
        else if (no.compare(product + QStringLiteral("_CD"), Qt::CaseInsensitive) == 0) menuVersion = sn;
        else if (no.compare(product + QStringLiteral("_PP"), Qt::CaseInsensitive) == 0) kind = sn;
    }
    const auto refuse = [&](const QString& text) {
        AppMessageBox(text, QStringLiteral("提示"), MB_ICONINFORMATION);
        return false;
    };
    const QString fileVersion = GetVersionValue(QStringLiteral("FileVersion"));
    if (!setVersion.isEmpty() && setVersion != fileVersion) {
        // Any difference in the full text refuses the login; the last part merely picks the
        // message. Program 5853 against account set 5860 reports the program as too old, while a
        // lower or equal number in the account set reports the account set.
        if (buildNumber(fileVersion) < buildNumber(setVersion))
            return refuse(QStringLiteral("当前程序版本(%1)过低\n\r请下载最新版本的程序(%2)").arg(fileVersion, setVersion));
        return refuse(QStringLiteral("当前账套版本(%1)过低\n\r请将账套升级到最新版本(%2)").arg(setVersion, fileVersion));
    }
    // Set once program and account set agree, before the service program is asked for its version.
    ServiceProgramReady = true;
    QString serviceVersion;
    GetVersionInfo(QStringLiteral("FileVersion"), serviceVersion);
    const QString expected = GetVersionValue(QStringLiteral("服务端版本号"));
    // An empty answer from the service program is let through; a differing version is refused.
    if (!serviceVersion.isEmpty() && serviceVersion != expected)
        return refuse(QStringLiteral("当前服务端版本%1已经过期\n\r请升级到最新版本%2").arg(serviceVersion, expected));
    // Product D takes the OA menu version, others go by the kind from the _PP row. An unknown kind
    // leaves menu empty, so an account set that does name a menu version is then refused.
    QString menu;
    if (product == u"D") menu = GetVersionValue(QStringLiteral("OA菜单版本号"));
    else if (kind == u"R7") menu = GetVersionValue(QStringLiteral("R7菜单版本号"));
    else if (kind == u"ORV") menu = GetVersionValue(QStringLiteral("ORV菜单版本号"));
    if (!menuVersion.isEmpty() && menuVersion != menu)
        return refuse(QStringLiteral("当前菜单版本%1已经过期\n\r请升级到最新版本%2").arg(menu, menuVersion));
    return true;
}

void TLoginForm::AfterLogin()
{
    // The configuration windows ask for the product's function tables to be
    // rebuilt at the next login; the request is served once. A program that
    // names no product has no tables of its own to rebuild.
    TDM& dm = *Dm();
    const QString product = PlainProductNo(dm.ProductNoList).trimmed();
    if (product.isEmpty()) return;
    // Anything but "1", including a missing entry, means that no rebuild was requested.
    if (GetSysCfgText(QStringLiteral("CONTLDATA_") + product, &dm.DBConn).trimmed() != u"1") return;
    RebuildProductSwitchTables(dm.ProductNoList, dm.DBConn);
    // Written after the rebuild has returned, so an exception there leaves the request standing
    // for the next login.
    SaveControlData(QStringLiteral("0"), dm.ProductNoList);
}

void TLoginForm::ReadMenuSuiteTexts(TADOConnection& connection, QString& groupingNo, QString& name)
{
    // Emptied first, so the caller does not keep old values when TAS007 lacks the keys.
    groupingNo.clear();
    name.clear();
    TADODataSet texts;
    texts.SetConnection(&connection);
    texts.SetCommandText(QStringLiteral("SELECT * FROM TAS007"));
    texts.Open();
    // The whole table is read and the two keys are picked out here; if a key occurred twice, the
    // later row would win.
    for (texts.First(); !texts.Eof(); texts.Next()) {
        const QString key = texts.FieldByName(QStringLiteral("CfgNo")).AsString().trimmed();
        if (key == u"A.B.C.E菜单") groupingNo = texts.FieldByName(QStringLiteral("CfgText")).AsString().trimmed();
        else if (key == u"A.B.C.E菜单名称") name = texts.FieldByName(QStringLiteral("CfgText")).AsString().trimmed();
    }
}

void TLoginForm::CreateSuiteImageClick()
{
    // An empty server box stands for the local server and is filled in so that ConnectServer has a
    // name to work with.
    if (cbxServerName->currentText().trimmed().isEmpty()) cbxServerName->setEditText(QStringLiteral("(local)"));
    if (!ConnectServer()) return;
    if (!CreateAccountSet) return;
    // The callback returns an empty text when nothing was made, which leaves the account-set box
    // unchanged. Names are put in upper case before the list is searched.
    const QString name = CreateAccountSet(*this).trimmed().toUpper();
    if (name.isEmpty()) return;
    // Added just when the list lacks it, so the name does not appear twice; either way it becomes
    // the text in the box.
    if (cbxSuiteName->findText(name) < 0) cbxSuiteName->addItem(name);
    cbxSuiteName->setEditText(name);
}

} // namespace orvia
