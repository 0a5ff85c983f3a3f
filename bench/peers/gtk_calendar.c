/* Start-up peer on GTK 3: its stock month calendar in a window of the same
   size. */
#include <gtk/gtk.h>

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Календарь");
  gtk_window_set_default_size(GTK_WINDOW(window), 328, 360);
  gtk_window_move(GTK_WINDOW(window), 473, 124);
  gtk_container_add(GTK_CONTAINER(window), gtk_calendar_new());
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
