/* The peer a user would otherwise pick on GTK 3, built as our window is: a
   title, a notebook of twelve month tabs whose selected page holds the one
   calendar, a year spin button and a weekday entry with their captions, at
   our places, wired the same way: tab -> month, spin button -> year,
   calendar -> weekday entry. A date that does not exist is refused, as the
   stock Qt peer refuses it.

     peer_gtk3_calendar_window [--date YYYY-MM-DD] [--focus calendar|year]

   --date pins the day shown at start (today otherwise); the tab strip has
   the focus at start unless --focus names the calendar or the year field. */
#include <gtk/gtk.h>
#include <stdio.h>
#include <string.h>
#include <time.h>

static const char* const kTabLabels[12] = {"Янв",  "Фев", "Март", "Апр", "Май",  "Июнь",
                                           "Июль", "Авг", "Сент", "Окт", "Нояб", "Дек"};
/* The tabs show abbreviations; a screen reader says the whole month, as in ours. */
static const char* const kMonthNames[12] = {"Январь", "Февраль", "Март",     "Апрель",  "Май",    "Июнь",
                                            "Июль",   "Август",  "Сентябрь", "Октябрь", "Ноябрь", "Декабрь"};
/* Indexed by GDateWeekday: Monday is 1, Sunday 7. */
static const char* const kWeekdays[8] = {"",        "Понедельник", "Вторник", "Среда",
                                         "Четверг", "Пятница",     "Суббота", "Воскресенье"};

typedef struct {
  GtkWidget* notebook;
  GtkWidget* pages[12];
  GtkWidget* calendar;
  GtkWidget* year;
  GtkWidget* weekday;
  gulong day_selected; /* the calendar's handler, held back while a move is under way */
} Window;

static void ShowWeekday(Window* w);

/* Moves the calendar to (year, month, day) if that date exists; the weekday
   entry is written once, for the date reached. */
static void MoveTo(Window* w, guint year, guint month, guint day) {
  if (!g_date_valid_dmy((GDateDay)day, (GDateMonth)month, (GDateYear)year)) return;
  if (w->day_selected) g_signal_handler_block(w->calendar, w->day_selected);
  /* Day 1 first, so that the month change never meets a day it lacks. */
  gtk_calendar_select_day(GTK_CALENDAR(w->calendar), 1);
  gtk_calendar_select_month(GTK_CALENDAR(w->calendar), month - 1, year);
  gtk_calendar_select_day(GTK_CALENDAR(w->calendar), day);
  if (w->day_selected) g_signal_handler_unblock(w->calendar, w->day_selected);
  ShowWeekday(w);
}

static void SelectedDate(Window* w, guint* year, guint* month, guint* day) {
  gtk_calendar_get_date(GTK_CALENDAR(w->calendar), year, month, day);
  *month += 1;
}

static void ShowWeekday(Window* w) {
  if (!w->weekday) return; /* not made yet */
  guint year, month, day;
  SelectedDate(w, &year, &month, &day);
  GDate date;
  g_date_clear(&date, 1);
  g_date_set_dmy(&date, (GDateDay)day, (GDateMonth)month, (GDateYear)year);
  gtk_entry_set_text(GTK_ENTRY(w->weekday), kWeekdays[g_date_get_weekday(&date)]);
}

/* The one calendar is the content of the selected tab: it moves into the new page. */
static void PageSwitched(GtkNotebook* notebook, GtkWidget* page, guint index, gpointer data) {
  (void)notebook;
  Window* w = data;
  GtkWidget* old = gtk_widget_get_parent(w->calendar);
  if (old != page) {
    g_object_ref(w->calendar);
    gtk_container_remove(GTK_CONTAINER(old), w->calendar);
    gtk_container_add(GTK_CONTAINER(page), w->calendar);
    g_object_unref(w->calendar);
  }
  guint year, month, day;
  SelectedDate(w, &year, &month, &day);
  MoveTo(w, year, index + 1, day);
}

static void YearChanged(GtkSpinButton* spin, gpointer data) {
  Window* w = data;
  guint year, month, day;
  SelectedDate(w, &year, &month, &day);
  const int value = gtk_spin_button_get_value_as_int(spin);
  if (value > 0) MoveTo(w, (guint)value, month, day);
}

static void DaySelected(GtkCalendar* calendar, gpointer data) {
  (void)calendar;
  ShowWeekday(data);
}

static GtkWidget* Caption(GtkWidget* fixed, const char* text, int left, int top) {
  GtkWidget* label = gtk_label_new_with_mnemonic(text);
  gtk_fixed_put(GTK_FIXED(fixed), label, left, top);
  return label;
}

static gboolean ParseDate(const char* text, GDate* date) {
  unsigned year = 0, month = 0, day = 0;
  char rest = 0;
  if (sscanf(text, "%4u-%2u-%2u%c", &year, &month, &day, &rest) != 3) return FALSE;
  if (!g_date_valid_dmy((GDateDay)day, (GDateMonth)month, (GDateYear)year)) return FALSE;
  g_date_set_dmy(date, (GDateDay)day, (GDateMonth)month, (GDateYear)year);
  return TRUE;
}

static int Usage(void) {
  fprintf(stderr, "usage: peer_gtk3_calendar_window [--date YYYY-MM-DD] [--focus calendar|year]\n");
  return 2;
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GDate today;
  g_date_clear(&today, 1);
  g_date_set_time_t(&today, time(NULL));
  const char* focus = NULL;
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--date") == 0 && i + 1 < argc) {
      if (!ParseDate(argv[++i], &today)) return Usage();
    } else if (strcmp(argv[i], "--focus") == 0 && i + 1 < argc) {
      focus = argv[++i];
      if (strcmp(focus, "calendar") != 0 && strcmp(focus, "year") != 0) return Usage();
    } else {
      return Usage();
    }
  }

  GtkCssProvider* css = gtk_css_provider_new();
  gtk_css_provider_load_from_data(css,
                                  "window { font: 11px \"Liberation Sans\"; }"
                                  " #title { font: bold 33px \"Liberation Serif\"; }",
                                  -1, NULL);
  gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);

  static Window w;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "Календарь");
  gtk_window_set_default_size(GTK_WINDOW(window), 328, 360);
  gtk_window_move(GTK_WINDOW(window), 473, 124);
  GtkWidget* fixed = gtk_fixed_new();
  gtk_container_add(GTK_CONTAINER(window), fixed);

  GtkWidget* year_label = Caption(fixed, "_Год", 16, 64);
  GtkWidget* weekday_label = Caption(fixed, "_День недели", 179, 64);
  GtkWidget* title = Caption(fixed, "Календарь", 72, 9);
  gtk_widget_set_name(title, "title");

  w.notebook = gtk_notebook_new();
  gtk_notebook_set_scrollable(GTK_NOTEBOOK(w.notebook), TRUE);
  gtk_widget_set_size_request(w.notebook, 289, 201);
  for (int i = 0; i < 12; ++i) {
    w.pages[i] = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
    /* A notebook switches only to a page that is shown. */
    gtk_widget_show(w.pages[i]);
    gtk_notebook_append_page(GTK_NOTEBOOK(w.notebook), w.pages[i], gtk_label_new(kTabLabels[i]));
  }
  gtk_fixed_put(GTK_FIXED(fixed), w.notebook, 16, 112);
  AtkObject* tabs = gtk_widget_get_accessible(w.notebook);
  for (int i = 0; i < 12; ++i) {
    AtkObject* tab = atk_object_ref_accessible_child(tabs, i);
    atk_object_set_name(tab, kMonthNames[i]);
    g_object_unref(tab);
  }

  const guint month = g_date_get_month(&today);
  w.calendar = gtk_calendar_new();
  gtk_container_add(GTK_CONTAINER(w.pages[month - 1]), w.calendar);
  MoveTo(&w, g_date_get_year(&today), month, g_date_get_day(&today));
  gtk_notebook_set_current_page(GTK_NOTEBOOK(w.notebook), (gint)month - 1);

  w.year = gtk_spin_button_new_with_range(0, 99999, 1);
  gtk_widget_set_size_request(w.year, 121, 22);
  gtk_spin_button_set_value(GTK_SPIN_BUTTON(w.year), g_date_get_year(&today));
  gtk_fixed_put(GTK_FIXED(fixed), w.year, 16, 80);
  gtk_label_set_mnemonic_widget(GTK_LABEL(year_label), w.year);

  w.weekday = gtk_entry_new();
  gtk_widget_set_size_request(w.weekday, 121, 21);
  gtk_fixed_put(GTK_FIXED(fixed), w.weekday, 179, 80);
  gtk_label_set_mnemonic_widget(GTK_LABEL(weekday_label), w.weekday);
  ShowWeekday(&w);

  /* Wired once the start state is set, so that setting it raises nothing. */
  g_signal_connect_after(w.notebook, "switch-page", G_CALLBACK(PageSwitched), &w);
  g_signal_connect(w.year, "value-changed", G_CALLBACK(YearChanged), &w);
  w.day_selected = g_signal_connect(w.calendar, "day-selected", G_CALLBACK(DaySelected), &w);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);

  gtk_widget_show_all(window);
  if (focus && strcmp(focus, "calendar") == 0) {
    gtk_widget_grab_focus(w.calendar);
  } else if (focus) {
    gtk_widget_grab_focus(w.year);
  } else {
    gtk_widget_grab_focus(w.notebook);
  }
  gtk_main();
  return 0;
}
