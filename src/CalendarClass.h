#pragma once
// Makes TCalendar known to stored layouts.

class TClassRegistry;

void RegisterCalendarClass(TClassRegistry& classes);
