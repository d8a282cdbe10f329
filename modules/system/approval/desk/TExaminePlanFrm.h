#pragma once
// The desk's progress window while a batch of bills is answered: a line of
// text and a bar, without a border, shown without taking the focus.

#include <QDialog>

class QLabel;
class QProgressBar;

namespace orvia::modules::system {

class TExaminePlanFrm : public QDialog {
    Q_OBJECT
public:
    explicit TExaminePlanFrm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QProgressBar* pbPlan = nullptr;
};

} // namespace orvia::modules::system
