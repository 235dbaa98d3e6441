#pragma once

class QLabel;
class QWidget;

// The text a full-screen viewer shows over the middle of its black stage in place of an item
// (why it cannot be shown): white, bold, 20 design pixels, centred and wrapped, plain text.
QLabel* viewerText(QWidget* parent);
