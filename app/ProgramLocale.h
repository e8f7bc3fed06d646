#pragma once

// The program speaks Chinese whatever the system's locale: dates, weekday and month names
// and calendars read Chinese. Each program calls this first thing after creating its
// application object, before any window exists.
void UseProgramLocale();
