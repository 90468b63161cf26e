// Where the HTML window sends what leaves the application's own pages: web and mail addresses
// to the user's browser, anything else nowhere. Such pages are never loaded in the window, so
// window.external and the page dialogs stay with the application.
#pragma once

#include <QUrl>

namespace kx::orvex::html {

// Hands url to the user's browser when it is an http, https or mailto address (the desktop's
// services, else xdg-open); refuses anything else (files, data, other programs' schemes). A
// line on standard error says when it could not.
void hand_to_browser(const QUrl &url);

}  // namespace kx::orvex::html
