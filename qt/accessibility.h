#pragma once

class QWidget;

// What screen readers are given beyond Qt's own accessibility: the window as
// a frame named by its title, input fields that read whole, and a live
// notification for the result. Safe to call more than once.
void installAccessibility();

// The role of the widget that carries each new result to a screen reader
// (see Form1::announce): a notification, spoken as it appears.
void markAsAnnouncer(QWidget &widget);
