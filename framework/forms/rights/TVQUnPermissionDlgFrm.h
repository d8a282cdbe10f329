#pragma once
// The box that tells an operator he lacks a right: a title, a message and,
// while the switch "ApplyPope" allows applications, the offer to apply for
// the right. It only answers which button ended it; what follows is the
// caller's. The box grows with its message (at least 320 × 170) and scrolls
// beyond 20 lines.

#include "framework/forms/TvqRootForm.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace orvia {

class TVQUnPermissionDlgFrm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TVQUnPermissionDlgFrm(QWidget* parent = nullptr);

    enum Choices { NoChoice = 0, QueryPermission = 1, PopeApply = 2 };

    void SetTitle(const QString& text);
    void SetMessage(const QString& text);
    // The style flags; their second-lowest hexadecimal digit picks the icon.
    void SetFlags(int flags);

    QString Title() const { return m_title; }
    QString Message() const { return m_message; }
    int Flags() const { return m_flags; }
    QString FlagsText() const { return m_flagsText; }
    // The resource name of the icon the flags chose.
    QString IconName() const { return m_iconName; }
    int Choice() const { return m_choice; }
    bool ApplyAllowed() const { return m_applyAllowed; }

    static constexpr int MinWidth = 320;
    static constexpr int MinHeight = 170;
    static constexpr int MaxShownLines = 20;

    QWidget* pnlDisplayTop = nullptr;
    QWidget* pnlIcon = nullptr;
    QLabel* imgIcon = nullptr;
    QLabel* imgHintInfo = nullptr;
    QWidget* pnlDisplayLeft = nullptr;
    QWidget* pnlDisplayRight = nullptr;
    QWidget* pnlDisplayInfo = nullptr;
    QTextEdit* redtMessage = nullptr;
    QWidget* pnlDisplayBottom = nullptr;
    QWidget* panButton = nullptr;
    QPushButton* btnQueryPermission = nullptr;
    QPushButton* btnPopeApply = nullptr;
    QPushButton* btnClose = nullptr;

protected:
    void FormCreate() override;
    void FormShow() override;
    bool GetShowEditHelp() override { return false; }

private:
    void arrange();
    void choose(int choice);

    QString m_title, m_message, m_flagsText = QStringLiteral("00000000"), m_iconName;
    int m_flags = 0;
    int m_choice = NoChoice;
    bool m_applyAllowed = false;
};

} // namespace orvia
