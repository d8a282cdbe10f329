#pragma once
// "连接设置窗": one outside data origin, new (mode 1), changed (2) or deleted
// (3). The data server keeps the origins: it checks the fields, keeps name
// and server with database unique, tests the connection before it saves and
// seals the password, which never comes back to the client (a change with an
// empty password keeps the stored one).

#include "framework/forms/TvqRootForm.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::exchange {

class TSetOutConnFrm : public TvqRootForm {
    Q_OBJECT
public:
    enum Mode { New = 1, Modify = 2, Remove = 3 };
    explicit TSetOutConnFrm(QWidget* parent = nullptr);

    // Mode 3 asks phrase 1002 and deletes at once; modes 1 and 2 show the
    // origin modally. True when an origin was saved or deleted.
    bool Execute(int mode, TADOConnection* connection, const QString& originNo);
    // The origin's fields (a new one: server "(LOCAL)", SQL Server login).
    void LoadOrigin(const QString& originNo);
    // Saves the shown origin; false with the server's refusal shown.
    bool SaveOrigin();
    // Tries to log in to the shown origin; false with the reason shown.
    bool TestConnection();
    QString GetDBTypeCode() const;
    void SetEditing(bool on);
    int Mode() const { return m_mode; }
    // The edited origin's number (a new one's once saved).
    const QString& OriginNo() const { return m_originNo; }

    // Runs the window (tests answer it); empty: shown modally.
    std::function<int(TSetOutConnFrm&)> runModal;

    QLineEdit *OriginDataName = nullptr, *txtServerName = nullptr, *SuiteNm = nullptr, *txtLoginName = nullptr,
              *txtPassword = nullptr;
    QComboBox* DBType = nullptr;
    QRadioButton *win = nullptr, *Sql = nullptr;
    QPushButton *btnLoginTest = nullptr, *btnOk = nullptr, *btnCancel = nullptr, *btnSetup = nullptr;

private:
    // Calls the server's procedure with the shown fields; false with its refusal shown.
    bool call(const QString& procedure, int mode);

    int m_mode = New;
    TADOConnection* m_connection = nullptr;
    QString m_originNo;
    bool m_saved = false;
};

} // namespace orvia::modules::exchange
