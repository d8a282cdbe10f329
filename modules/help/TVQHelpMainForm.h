#pragma once
// "帮助": the help centre, a tab of the main window. It browses three levels
// of help, the product page, a system's page and an object's page (bill,
// report or base data by the object's type), with a path bar that leads back
// up and a return action that walks back through the pages shown.

#include "framework/forms/TvqRootForm.h"

#include <QStringList>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace orvia {
class TAction;
}

namespace orvia::help {

class THelpPathLabel;
class THintDBEdit;
class TVqHelpSearchForm;
class TVQHelpPrdForm;
class TVQHelpSystemForm;
class TVqHelpObjectPage;

class TVQHelpMainForm : public TvqRootForm {
    Q_OBJECT
public:
    // The navigation kinds.
    enum NavigateKind { nkHome = 0, nkSystem = 1, nkObject = 2, nkByName = 3 };

    Q_INVOKABLE explicit TVQHelpMainForm(QWidget* parent = nullptr);

    // Goes to the topic (kind 0 home, 1 a system, 2 an object, 3 a system or
    // object found by its name, the code then ignored); without a code nothing happens.
    void Navigate(int kind, const QString& code, const QString& name);
    // Return: back to the page before the current one.
    void ActReturnExecute();
    bool CanReturn() const { return m_history.size() > 1; }

    QStringList History() const { return m_history; }
    QString CurrentSystem() const { return m_currentSystem; }
    QString CurrentObject() const { return m_currentObject; }
    // The path bar's labels, separators left out, in their order.
    QList<THelpPathLabel*> PathLabels() const;
    // The page shown now.
    QWidget* CurrentPage() const;
    TVQHelpPrdForm* ProductPage() const { return m_prd; }
    TVQHelpSystemForm* SystemPage() const { return m_sys; }
    // The object page of a type number (1 bill, 2 report, 3 base data), once made.
    TVqHelpObjectPage* ObjectPage(int objectType) const;

    // "帮助查询": the topics holding the search text, in the search window.
    void SpeedButton2Click();
    TVqHelpSearchForm* SearchForm() const { return m_search; }

    QWidget* PanelPath = nullptr;
    THintDBEdit* QSearchText = nullptr;
    QPushButton* SpeedButton2 = nullptr;
    QPushButton* BtnUndo = nullptr;
    QPushButton* BtnClose = nullptr;
    QWidget* PanelChildBtn = nullptr;
    QLabel* LabelEdition2 = nullptr;
    TAction* ActReturn = nullptr;

public slots:
    // The topic the help centre is opened on: kind 1 a system, 2 an object, 3 the home page.
    void ShowTopic(int kind, const QString& code, const QString& name);

protected:
    void FormCreate() override;
    // A closed help centre is freed (the main window's reference goes with it).
    void FormClose(TCloseAction& action) override;
    // Shows the filled search window; modal here.
    virtual void ShowSearchWindow(TVqHelpSearchForm& window);

private:
    struct SystemRow {
        QString sysNo, sysName, parentSysNo, noPath;
    };
    struct ObjectRow {
        QString objectNo, objectName, sysNo, noPath;
    };
    void loadCatalogue();
    void pathBar(int kind, const QString& code, const QString& name);
    void systemChain(const QString& sysNo, const QString& colour, QList<THelpPathLabel*>& labels);
    void showPage(QWidget* page, QWidget* buttons);
    void updateReturn();
    template <class Page>
    Page* embed(Page*& page);

    QString m_currentSystem;
    QString m_currentObject;
    QStringList m_history;
    QList<SystemRow> m_systems;
    QList<ObjectRow> m_objects;
    QStackedWidget* m_pages = nullptr;
    TVQHelpPrdForm* m_prd = nullptr;
    TVQHelpSystemForm* m_sys = nullptr;
    TVqHelpObjectPage* m_objectPages[3] = {};
    TVqHelpSearchForm* m_search = nullptr;
    bool m_created = false;
};

} // namespace orvia::help
