#pragma once
// The workstation's font size as three radio buttons over FontSize/FontSize
// ("9" small, "10" middle, "11" large), shared by the option forms.

#include <QWidget>

class QRadioButton;

namespace orvia {

class TFontSizeChoice : public QWidget {
    Q_OBJECT
public:
    explicit TFontSizeChoice(QWidget* parent = nullptr);

    QRadioButton* font9;
    QRadioButton* font10;
    QRadioButton* font11;

    // Checks the stored size; anything but "10" or "11" is the small one.
    void Load();
    // Writes the checked size and returns it.
    int Save();
};

} // namespace orvia
