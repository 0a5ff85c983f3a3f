"""The Russian words the program's texts are checked against, written out
here once and not asked of a library, so that the program is checked
against the language rather than against the same code it uses."""

import datetime

# Weekdays as a date is spoken, Monday first (datetime's weekday()).
WEEKDAYS = ["понедельник", "вторник", "среда", "четверг", "пятница", "суббота", "воскресенье"]
# Months as the tabs name them.
MONTHS = ["Январь", "Февраль", "Март", "Апрель", "Май", "Июнь", "Июль", "Август", "Сентябрь", "Октябрь", "Ноябрь",
          "Декабрь"]
# Months in the genitive, as a date names them ("15 марта").
MONTHS_GENITIVE = ["января", "февраля", "марта", "апреля", "мая", "июня", "июля", "августа", "сентября",
                   "октября", "ноября", "декабря"]


def spoken(year, month, day):
    """A day as the calendar names it to assistive technology."""
    date = datetime.date(year, month, day)
    return "%s, %d %s %d г." % (WEEKDAYS[date.weekday()], day, MONTHS_GENITIVE[month - 1], year)
