// The client host: plays the part of the Android activity.
int main() { return 0; }
