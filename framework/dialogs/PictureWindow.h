#pragma once
// The form-side pieces of picture storage: picking a picture file and showing a
// picture enlarged in a captionless modal window.

#include <QImage>
#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace orvia {

// Runs the open-picture dialog; on OK loads the chosen file into `picture`.
// The seam chooses the file name in tests (empty: cancelled).
bool PickPicture(QImage& picture, QWidget* parent = nullptr, const std::function<QString()>& chooseFile = {});

// Builds the window that ShowPicture runs: colour #EFEFEF, the picture 18 pixels
// below the top, scaled proportionally within the largest width and height.
// The caller owns the window.
QDialog* makePictureWindow(const QImage& picture, int largestWidth, int largestHeight, QWidget* parent = nullptr);
// Shows the picture modally (the record card passes 640 × 480); nothing without a picture.
void ShowPicture(const QImage& picture, int largestWidth, int largestHeight, QWidget* parent = nullptr);

} // namespace orvia
