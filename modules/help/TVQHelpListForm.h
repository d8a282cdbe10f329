#pragma once
// "帮助": the help of one window as a page of clickable items under their
// class headings (its purpose as text), its object's main flow chart, the
// object's configurable functions and, for an object's main window, its
// related reports, each opening a help list of its own over this one. A click
// on an item opens the object help window on it.

#include "framework/forms/TvqRootForm.h"
#include "modules/help/HelpItems.h"

#include <QLabel>
#include <QPointer>

#include <functional>

class QPushButton;
class QScrollArea;

namespace orvia {
class TObjectFlowViewForm;
}

namespace orvia::help {

class THelpLabel;
class TVqHelpObjectForm;

// The picture of a window from the help site, borderless, dragged by itself.
class THelpPictureWindow : public QLabel {
    Q_OBJECT
public:
    explicit THelpPictureWindow(QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint m_drag;
};

class TVQHelpListForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TVQHelpListForm(QWidget* parent = nullptr);
    ~TVQHelpListForm() override;

    // Shows the help of the key: of `objectNo`'s object, or, with
    // `lookUpObject`, of the object whose window the key is.
    void LoadHelpKey(const QString& key, bool lookUpObject, int objectNo = 0);

    // The open help lists, the newest last: only the newest is shown.
    static QList<TVQHelpListForm*> OpenLists();

    // The page as it stands: its headings in order, and a section's item labels.
    QStringList Headings() const;
    QList<THelpLabel*> SectionLabels(const QString& heading) const;
    bool ShowsNoHelp() const;

    void ItemClick(THelpLabel* label);
    void FunctionClick(THelpLabel* label);
    void ReportClick(THelpLabel* label);

    QScrollArea* scbHlepList = nullptr;
    QLabel* PanNull = nullptr;
    QPushButton* BtnClose = nullptr;
    const QString& FormNumber() const { return m_formNo; }
    // The picture of a related report's window shown with its list; null before any.
    THelpPictureWindow* PictureWindow() const { return m_picture; }
    // The panel of the maker's online content for the object; hidden without any.
    QWidget* OnlinePanel() const { return m_online; }
    // Raised once the list has closed (help mode leaves then).
    std::function<void()> OnClosed;
    int ObjectNumber() const { return m_objectNo; }

public Q_SLOTS:
    void SetHelpForm(QWidget* form);

protected:
    void closeEvent(QCloseEvent* event) override;
    // How the windows it opens are shown (modally); tests look in between.
    virtual void ShowHelpWindow(TVqHelpObjectForm& window);
    virtual void ShowChildList(TVQHelpListForm& child);
    // A child list made by this one.
    virtual TVQHelpListForm* MakeChildList();

private:
    void build();
    QWidget* addSection(const QString& heading);
    TVqHelpObjectForm& helpWindow();
    void showPicture(const QString& file);

    QString m_formNo;
    int m_objectNo = 0;
    bool m_mainForm = false;
    QString m_title;
    THelpItems m_items;
    QWidget* m_column = nullptr;
    QList<std::pair<QString, QWidget*>> m_sections;
    TObjectFlowViewForm* m_flow = nullptr;
    TVqHelpObjectForm* m_helpWindow = nullptr;
    THelpPictureWindow* m_picture = nullptr;
    QWidget* m_online = nullptr;        // FKJItemPanel
    QWidget* m_onlineContent = nullptr; // the maker's component in it
    bool m_listed = false;
    class THelpHintWatcher* m_hints = nullptr;
};

} // namespace orvia::help
