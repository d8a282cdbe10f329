#pragma once
// The backup log the service writes: one row per backup with its account set,
// time, success and whether its file is still there, newest first, shown for
// the account set chosen in the combo box.

#include "framework/forms/TvqDialog.h"
#include "platform/db/ClientDataSet.h"

class QComboBox;

namespace orvia {

class TDBGrid;

class TClientBackUpLog : public TvqDialog {
    Q_OBJECT
public:
    explicit TClientBackUpLog(QWidget* parent = nullptr);

    QComboBox* ComboDateBase;
    TDBGrid* GridDetail;
    QPushButton* ActOpenFile;
    TClientDataSet Log;

    void SetSuites(const QStringList& names, const QString& current);
    void LoadLog();

protected:
    void FormCreate() override;

private:
    void filter();
    QString m_logPath;
};

} // namespace orvia
