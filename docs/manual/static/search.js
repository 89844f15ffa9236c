// The search box of index.html: matches the typed words against the generated manualIndex
// (title, address, summary); titles that match come first. Works from the local files alone.
(function () {
  var box = document.getElementById("search");
  var results = document.getElementById("results");
  var contents = document.getElementById("contents");

  function matches(entry, words) {
    var text = (entry[0] + " " + entry[2]).toLowerCase();
    for (var i = 0; i < words.length; i++) {
      if (text.indexOf(words[i]) < 0) return false;
    }
    return true;
  }

  function show() {
    var query = box.value.toLowerCase().trim();
    results.innerHTML = "";
    contents.style.display = query ? "none" : "";
    if (!query) return;
    var words = query.split(/\s+/);
    var found = manualIndex.filter(function (entry) { return matches(entry, words); });
    found.sort(function (a, b) {
      var aTitle = a[0].toLowerCase().indexOf(query) === 0 ? 0 : 1;
      var bTitle = b[0].toLowerCase().indexOf(query) === 0 ? 0 : 1;
      return aTitle - bTitle;
    });
    if (found.length === 0) {
      results.innerHTML = "<li>Nothing found.</li>";
      return;
    }
    found.slice(0, 60).forEach(function (entry) {
      var item = document.createElement("li");
      var link = document.createElement("a");
      link.href = entry[1];
      link.textContent = entry[0];
      item.appendChild(link);
      if (entry[2]) {
        var summary = document.createElement("div");
        summary.className = "summary";
        summary.textContent = entry[2];
        item.appendChild(summary);
      }
      results.appendChild(item);
    });
  }

  box.addEventListener("input", show);
  show();
})();
