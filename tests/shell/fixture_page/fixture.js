// Offers the picked file back as a download under a new name, the way the page
// offers its exports (a blob: URL on an anchor with a download name).
document.getElementById("pick").addEventListener("change", async (event) => {
  const bytes = await event.target.files[0].arrayBuffer();
  const anchor = document.createElement("a");
  anchor.href = URL.createObjectURL(new Blob([bytes], { type: "text/csv;charset=utf-8" }));
  anchor.download = "corvinalis-picked-copy.csv";
  document.body.appendChild(anchor);
  anchor.click();
  anchor.remove();
});
