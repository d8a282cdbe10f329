#include "app/console/forms/TClientBackUpLog.h"

#include "app/console/ConsoleInterface.h"
#include "app/console/forms/ConsoleList.h"
#include "platform/core/CommaText.h"
#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/grid/DBGrid.h"
#include "services/localservice/ListDocument.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QUrl>
#include <QVBoxLayout>

namespace orvia {

TClientBackUpLog::TClientBackUpLog(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("ClientBackUpLog"));
    setWindowTitle(QStringLiteral("备份日志"));
    resize(640, 420);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("备份帐套："), ClientArea()));
    ComboDateBase = new QComboBox(ClientArea());
    ComboDateBase->setObjectName(QStringLiteral("ComboDateBase"));
    top->addWidget(ComboDateBase, 1);
    layout->addLayout(top);
    GridDetail = new TDBGrid(ClientArea());
    GridDetail->setObjectName(QStringLiteral("GridDetail"));
    layout->addWidget(GridDetail, 1);
    ActOpenFile = AddButton(QStringLiteral("ActOpenFile"), QStringLiteral("打开文件夹"));
    btnCancel()->setText(QStringLiteral("关闭"));
    connect(ComboDateBase, &QComboBox::currentTextChanged, this, [this] { filter(); });
    connect(ActOpenFile, &QPushButton::clicked, this, [this] {
        if (Log.IsEmpty()) return;
        // Only where the folder is reachable from this machine.
        QString folder = Log.FieldByName(QStringLiteral("BasePath")).AsString();
        folder = folder.left(std::max(folder.lastIndexOf(u'\\'), folder.lastIndexOf(u'/')) + 1);
        if (QDir(folder).exists()) QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    });
    Initialize();
}

void TClientBackUpLog::FormCreate()
{
    TvqDialog::FormCreate();
    DefineConsoleList(Log, {{"DataBase", ftString, 20, "帐套名", 10},
                            {"BackUpTime", ftDateTime, 0, "备份日期", 20},
                            {"Flag", ftString, 20, "备份状态", 8},
                            {"FileEx", ftString, 20, "文件状态", 8},
                            {"BasePath", ftString, 2000, "备份文件名", 40}});
    Log.AddIndex(QStringLiteral("Newest"), QStringLiteral("BackUpTime"), QStringLiteral("BackUpTime"));
    Log.SetIndexName(QStringLiteral("Newest"));
    LinkConsoleGrid(*GridDetail, Log);
    QString app;
    ClientApplicationPath(app);
    m_logPath = app + (app.endsWith(u'\\') ? QString() : QStringLiteral("\\")) + QStringLiteral("LogData");
}

void TClientBackUpLog::SetSuites(const QStringList& names, const QString& current)
{
    {
        const QSignalBlocker hold(ComboDateBase);
        ComboDateBase->clear();
        ComboDateBase->addItems(names);
        ComboDateBase->setCurrentText(current);
    }
    LoadLog();
    filter();
}

void TClientBackUpLog::LoadLog()
{
    QByteArray bytes;
    GetServerConfig(m_logPath, bytes);
    service::ListDocument doc(QStringLiteral("LogList"));
    try {
        doc = service::ListDocument::parse(bytes, QStringLiteral("LogList"));
    } catch (const std::exception&) {
        // An unreadable log shows as an empty one.
    }
    Log.DisableControls();
    Log.EmptyDataSet();
    for (qsizetype i = doc.items.size() - 1; i >= 0; --i) {
        const service::ListItem& e = doc.items[i];
        const QString path = e.value(QStringLiteral("BasePath")) + e.value(QStringLiteral("FileName"));
        const QString folder = path.left(std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')) + 1);
        QString files;
        ClientGetFile(folder + QStringLiteral("*.BAK"), files);
        bool present = false;
        for (const QString& f : fromCommaText(files))
            if (f.toUpper() == e.value(QStringLiteral("FileName")).toUpper()) present = true;
        const QDateTime when = QDateTime::fromString(e.value(QStringLiteral("BackUpTime")), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        Log.AppendRecord({Variant(e.value(QStringLiteral("DataBase"))),
                          when.isValid() ? Variant(DateTime::fromQDateTime(when)) : Variant::null(),
                          Variant(e.value(QStringLiteral("Flag")).compare(u"true", Qt::CaseInsensitive) == 0 ? QStringLiteral("备份成功")
                                                                                                            : QStringLiteral("备份失败")),
                          Variant(present ? QStringLiteral("保留") : QStringLiteral("已删除")), Variant(path)});
        if (ComboDateBase->findText(e.value(QStringLiteral("DataBase"))) < 0) {
            const QSignalBlocker hold(ComboDateBase);
            ComboDateBase->addItem(e.value(QStringLiteral("DataBase")));
        }
    }
    Log.EnableControls();
    Log.First();
}

void TClientBackUpLog::filter()
{
    Log.SetFilter(QStringLiteral("DataBase=") + sql::quotedLiteral(ComboDateBase->currentText()));
    Log.SetFiltered(true);
    ActOpenFile->setEnabled(!Log.IsEmpty());
}

} // namespace orvia
