#pragma once
// "合同基础设置": the contract forms, the classes, the clauses of the classes
// and the receipt and payment conditions on the tabs of one window. Each tab
// hosts the ordinary form of its table, made under that table's own code so
// that its rights are that code's; the "设置" menu acts on the active tab's
// form. The heirs differ in their caption and in the major kind they hand to
// the class and clause tabs.

#include "framework/forms/TvqRootForm.h"

class QMenu;
class QTabWidget;
class QToolButton;

namespace orvia::modules::contracts {

class TTBC044Form;
class TTBF007Form;

class TTBC046ExForm : public TvqRootForm {
    Q_OBJECT
public:
    ~TTBC046ExForm() override;

    QTabWidget* Pages() const { return m_pages; }
    QMenu* SettingMenu() const { return m_menu; }
    QToolButton* SettingButton() const { return m_button; }
    TvqRootForm* HostedForm(int page) const;
    TTBC044Form* ClassForm() const;
    TTBF007Form* ClauseForm() const;
    const QString& MajorKind() const { return m_majorKind; }
    // The menu items made to act on the active tab's form (on a change of tab and as the menu opens).
    void BindMenuToActivePage();

protected:
    TTBC046ExForm(const QString& caption, const QString& majorKind, QWidget* parent);
    void FormCreate() override;
    void FormShow() override;

private:
    TvqRootForm* embed(const QMetaObject& form, const QString& code, int page);
    void bind(const char* item, const char* action);
    QTabWidget* m_pages = nullptr;
    QMenu* m_menu = nullptr;
    QToolButton* m_button = nullptr;
    std::vector<std::unique_ptr<TvqRootForm>> m_hosted; // by page
    QString m_majorKind;
};

// The windows of the six major kinds.
class TTBC046Ex_CGForm : public TTBC046ExForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046Ex_CGForm(QWidget* parent = nullptr);
};

class TTBC046Ex_XSForm : public TTBC046ExForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046Ex_XSForm(QWidget* parent = nullptr);
};

class TTBC046Ex_ZCForm : public TTBC046ExForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046Ex_ZCForm(QWidget* parent = nullptr);
};

class TTBC046Ex_QTForm : public TTBC046ExForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046Ex_QTForm(QWidget* parent = nullptr);
};

class TTBC046Ex_SKForm : public TTBC046ExForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046Ex_SKForm(QWidget* parent = nullptr);
};

class TTBC046Ex_FKForm : public TTBC046ExForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTBC046Ex_FKForm(QWidget* parent = nullptr);
};

} // namespace orvia::modules::contracts
