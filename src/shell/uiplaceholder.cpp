// Keeps the ui library non-empty until its first window lands.
