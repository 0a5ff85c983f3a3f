/* Start-up peer on GTK 4: its stock month calendar in a window of the same
   size. */
#include <gtk/gtk.h>

static void Activate(GtkApplication* app, gpointer data) {
  (void)data;
  GtkWidget* window = gtk_application_window_new(app);
  gtk_window_set_title(GTK_WINDOW(window), "Календарь");
  gtk_window_set_default_size(GTK_WINDOW(window), 328, 360);
  gtk_window_set_child(GTK_WINDOW(window), gtk_calendar_new());
  gtk_window_present(GTK_WINDOW(window));
}

int main(int argc, char** argv) {
  /* No unique-instance registration: there is no bus to register on. */
  GtkApplication* app = gtk_application_new(NULL, G_APPLICATION_NON_UNIQUE);
  g_signal_connect(app, "activate", G_CALLBACK(Activate), NULL);
  const int status = g_application_run(G_APPLICATION(app), argc, argv);
  g_object_unref(app);
  return status;
}
