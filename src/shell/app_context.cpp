/*
 * Fills one AppContext by value from constants and the build's embedded page files and icon.
 */
#include "shell/app_context.h"

#include "lib/version.h"

namespace corvinalis::shell {

AppContext generate_context() {
  AppContext context;
  context.identifier = kAppIdentifier;
  context.product_name = kProductName;
  context.version = app_version();
  // Designated initializers have to follow the order in which WindowConfig declares its fields.
  context.window = WindowConfig{
      .label = "main",
      .title = "Corvinalis - Trading Journal",
      .width = 1280,
      .height = 800,
      .min_width = 1000,
      .min_height = 650,
      .centered = true,
      .background_rgb = 0x0d1117,  // the page's theme colour
  };
  // A path within the app's own origin; the shell makes the full address when it loads the page.
  context.start_page = "/index.html";
  context.content_security_policy = kContentSecurityPolicy;
  context.page_files = embedded_page_files();
  context.icon = embedded_window_icon();
  return context;
}

}  // namespace corvinalis::shell
